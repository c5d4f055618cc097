// The persistent popup manager. This first version closes nothing (no popup exists yet) and
// logs the completion request; the popups come with the screens.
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

private:
    int _completeRequests = 0;
};

}  // namespace UiPopup
