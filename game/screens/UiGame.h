// The play screen's HUD: its three events connect the step bar and the two lists; it slides the
// step-complete panel and its okay button in and out (both start off screen, at x -2048 and
// 2048). The rest of the HUD comes with the screens.
#pragma once
#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "game/core/Singletons.h"

namespace Engine {
class RectTransform;
}
namespace Controller {
class Character;
}

namespace UiPopup {

class UiGame : public Core::Singleton<UiGame> {
public:
    Engine::RectTransform* stepCompletePanel = nullptr;  // scene-set
    Engine::RectTransform* okayButton = nullptr;         // the okay button's image

    static inline Engine::Event<int, bool> OnStepChanged;
    static inline Engine::Event<int> OnItemSelected;
    static inline Engine::Event<int> OnBgItemSelected;

    // Slides the panel and the okay button in (anchored x to 0 over 0.25 s).
    void StepComplete();
    // Slides them out again; bound to the okay button together with the controller's handler.
    void OnOkayButton();
    // The background effects around the character (with the background list).
    void ActiveSetFx(Controller::Character* character);

    void OnDisable() override;

private:
    Engine::TweenPtr _panelTween, _okayTween;
};

}  // namespace UiPopup
