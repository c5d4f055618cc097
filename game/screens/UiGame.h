// The play screen's HUD: the settings button, the picture behind the character with the chosen
// background, the background and themed-set effects, the heart and firework bursts of the
// completion popup, and the step-complete panel with its okay button (both start off screen, at
// x -2048 and 2048). Its three events connect the step bar and the two lists; they belong to this
// instance and die with the play scene, so a handler never outlives the scene it was attached in.
//   if (auto* hud = UiGame::Instance()) hud->OnStepChanged.Invoke(step, stepComplete);
//   hud->OnBgItemSelected.Invoke(packId, itemId);   // switches the background effect
#pragma once
#include <vector>

#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "game/core/PlayHud.h"

namespace Engine {
class Button;
class GameObject;
class ParticleEffect;
class RectTransform;
class SpriteRenderer;
class UiText;
}  // namespace Engine
namespace Controller {
class Character;
}

namespace UiPopup {

// The events OnStepChanged, OnItemSelected, OnBgItemSelected and the fields bgItem, background and
// backgroundPixelsPerUnit are declared by its base, through which the step bar and the lists reach it.
class UiGame : public Core::PlayHud {
public:
    [[nodiscard]] static UiGame* Instance() { return static_cast<UiGame*>(Core::PlayHud::Instance()); }

    int bgId = -1;    // index into bgFx of the effect shown last, -1 when none was ever shown
    Engine::Button* settingButton = nullptr;
    std::vector<Engine::GameObject*> bgFx;        // one effect object per background effect index
    std::vector<Engine::ParticleEffect*> setFx;   // the five themed-set effects, set 1 first
    Engine::ParticleEffect* fxIcon = nullptr;     // hearts, when the completion popup counts them
    Engine::ParticleEffect* fxFirework = nullptr; // when the photo has been taken
    Engine::RectTransform* stepCompleteBanner = nullptr;
    Engine::RectTransform* okayButton = nullptr;  // the okay button's image
    // The panel's card: what the phase just finished did and what comes next. Optional.
    Engine::UiText* stepCompleteText = nullptr;
    // The keys of its text after skin care and after dressing.
    static constexpr const char* kSkinCareDone = "hud.skin_care_done";
    static constexpr const char* kDressingDone = "hud.dressing_done";

    [[nodiscard]] Engine::SpriteRenderer* Background() const { return background; }

    // Shows or hides the settings button.
    void ActiveUi(bool active);
    // Opens the settings popup as seen from inside the makeover.
    void OnSettingButton();
    // Each themed-set effect (but the second, which this leaves as it is) on exactly when the
    // character wears the complete set; nothing without a character.
    void ActiveSetFx(Controller::Character* character) override;
    // The newly chosen background's effect replaces the one shown: set packId - 1, or packId
    // itself for the background at index 6; a packId below 1 only hides the old one. An index
    // beyond bgFx shows nothing.
    void OnBgChanged(int packId, int itemId);
    void PlayFxIcon();
    void PlayFxFireWork();
    // Slides the panel and the okay button in (anchored x to 0 over 0.25 s, linear), the card
    // telling of the phase the makeover controller's step ends: skin care up to its last step,
    // else dressing.
    void StepComplete() override;
    // Slides them out again; bound to the okay button together with the controller's handler.
    void OnOkayButton();
    // Background choices stop switching effects (before the play scene is left). Harmless twice.
    void Release();

    void Start() override;
    void OnDisable() override;

private:
    Engine::TweenPtr _panelTween, _okayTween;
    Engine::ListenerId _bgChanged = 0;
};

}  // namespace UiPopup
