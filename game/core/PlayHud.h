// The play screen's HUD as the pieces below the screens see it: the three events that connect
// the step bar and the two lists, the chosen background, and the two things the makeover
// controller asks of it. The HUD (UiPopup::UiGame) is the one class deriving from it; like it,
// it lives with the play scene, so Instance() is none outside it.
//   if (auto* hud = Core::PlayHud::Instance()) hud->OnStepChanged.Invoke(step, stepComplete);
#pragma once
#include "engine/event/Event.h"
#include "game/core/Singletons.h"

namespace Engine {
class SpriteRenderer;
}
namespace Controller {
class Character;
}

namespace Core {

class PlayHud : public Singleton<PlayHud> {
public:
    // (step, stepComplete): raised by the step bar whenever its current step changes.
    Engine::Event<int, bool> OnStepChanged;
    // (itemId): a wardrobe item was chosen.
    Engine::Event<int> OnItemSelected;
    // (packId, itemId): a background was chosen; packId is its themed-set number.
    Engine::Event<int, int> OnBgItemSelected;

    int bgItem = -1;  // the chosen background's index in the catalogue, -1 while none is chosen
    // Scene-set. The picture behind the character (a world sprite) and the pixels per unit its
    // full-size pictures are shown at.
    Engine::SpriteRenderer* background = nullptr;
    float backgroundPixelsPerUnit = 100.0f;
    // The ground line of the picture shown: pixels from the top of its 1080 x 1920 picture where
    // the character's soles go. Scene-set for the scene's own picture; choosing a background sets
    // it with bgItem, before OnBgItemSelected is raised.
    float ground = 0.0f;

    // Each themed-set effect on exactly when the character wears the complete set.
    virtual void ActiveSetFx(Controller::Character* character) = 0;
    // Slides the step-complete panel and its okay button in.
    virtual void StepComplete() = 0;
};

}  // namespace Core
