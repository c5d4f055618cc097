// The persistent popup manager: popups are made on their first opening, under the manager's own
// canvas, and reused. This version holds the completion popup; the others come with the screens.
#pragma once
#include "game/core/Singletons.h"

namespace Controller {
class Character;
}

namespace UiPopup {

class UiManager : public Core::DontDestroy<UiManager> {
public:
    void CloseAll();
    // Opens the completion popup for the finished character.
    void OpenComplete(Controller::Character* character);
    [[nodiscard]] int CompleteRequests() const { return _completeRequests; }
    [[nodiscard]] class UiComplete* Complete() const { return _complete; }

private:
    int _completeRequests = 0;
    class UiComplete* _complete = nullptr;
};

}  // namespace UiPopup
