// The home screen. This first version holds the play button; the character carousel, gallery
// and settings come with the screens.
#pragma once
#include "engine/object/Component.h"

namespace Engine {
class UiText;
}

namespace UiPopup {

class UiHome : public Engine::Component {
public:
    Engine::UiText* dollLabel = nullptr;  // "Doll 3"

    void Start() override;
    // Starts (or resumes) the makeover of the next character.
    void OnPlayButton();
};

}  // namespace UiPopup
