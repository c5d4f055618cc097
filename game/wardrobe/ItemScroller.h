// The wardrobe lists inside the play screen's sliding panel. This first version keeps what the
// makeover controller asks of them (which part's list is shown and how many items it has) and
// shows it as a label; the scrolling item cells come with the wardrobe list.
#pragma once
#include "engine/object/Component.h"

namespace Engine {
class UiText;
}

namespace ScrollView {

class ItemScroller : public Engine::Component {
public:
    Engine::UiText* label = nullptr;  // scene-set

    void ClearData();
    void Init(int itemCount, int step);
    [[nodiscard]] int ItemCount() const { return _count; }
    [[nodiscard]] int ListStep() const { return _step; }

private:
    int _count = 0;
    int _step = -1;
};

class BackgroundScroller : public Engine::Component {};

}  // namespace ScrollView
