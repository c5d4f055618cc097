/*
 * Switches scene objects and effects on and off for the play screen and slides the step-complete
 * panel in and out. Background changes arrive through an event: Start subscribes, the handler
 * swaps the effect remembered in bgId, and Release unsubscribes. Both slides go through one helper
 * that keeps its tween in a member, so OnDisable can kill it. Scene pointers are tested before
 * use, so an unset one skips its part.
 */
#include "game/screens/UiGame.h"

#include "engine/fx/ParticleEffect.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "game/characters/Character.h"
#include "game/core/Strings.h"
#include "game/data/Steps.h"
#include "game/makeover/GameManager.h"
#include "game/screens/UiManager.h"

namespace UiPopup {
namespace {

// The completion callback holds the handle by reference, so the handle must outlive the tween;
// callers pass members, never locals.
void SlideX(Engine::RectTransform* rt, float x, Engine::TweenPtr& handle) {
    if (!rt) return;
    handle = Engine::UiTweens::AnchorPosX(rt, x, {.duration = 0.25f, .ease = Engine::Ease::Linear});
    handle->OnComplete([&handle] { handle.reset(); });
}

void SetActive(Engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

}  // namespace

void UiGame::ActiveUi(bool active) {
    if (settingButton) settingButton->GetGameObject().SetActive(active);
}

void UiGame::OnSettingButton() {
    if (auto* ui = UiManager::Instance()) ui->OpenSetting(UiBase::PopupType::InSideGame);
}

void UiGame::ActiveSetFx(Controller::Character* character) {
    if (!character) return;
    // The constant false holds the second set's place, keeping these indices aligned with setFx.
    const bool worn[] = {character->Set1Worn(), false, character->Set3Worn(), character->Set4Worn(), character->Set5Worn()};
    for (size_t i = 0; i < std::size(worn) && i < setFx.size(); ++i) {
        if (i == 1 || !setFx[i]) continue;  // the second set's effect is left as the scene has it
        setFx[i]->GetGameObject().SetActive(worn[i]);
    }
}

void UiGame::OnBgChanged(int packId, int itemId) {
    const auto shown = [this](int index) -> Engine::GameObject* {
        return index >= 0 && index < static_cast<int>(bgFx.size()) ? bgFx[static_cast<size_t>(index)] : nullptr;
    };
    if (bgId >= 0) SetActive(shown(bgId), false);
    if (packId < 1) return;
    // Pack 3 with item 2 gives index 2, while pack 3 with item 6 gives index 3.
    bgId = itemId == 6 ? packId : packId - 1;
    SetActive(shown(bgId), true);
}

void UiGame::PlayFxIcon() {
    if (!fxIcon) return;
    fxIcon->GetGameObject().SetActive(true);
    fxIcon->Play();
}

void UiGame::PlayFxFireWork() {
    if (fxFirework) fxFirework->Play();
}

void UiGame::StepComplete() {
    if (stepCompleteText) {
        const auto* gm = Controller::GameManager::Instance();
        // Without a game manager this is false, so the dressing text is shown.
        const bool skinCare = gm && gm->Step() <= Data::Steps::kLastSkinCare;
        stepCompleteText->SetText(Core::Tr(skinCare ? kSkinCareDone : kDressingDone));
    }
    SlideX(stepCompleteBanner, 0.0f, _panelTween);
    SlideX(okayButton, 0.0f, _okayTween);
}

void UiGame::OnOkayButton() {
    SlideX(stepCompleteBanner, -2048.0f, _panelTween);
    SlideX(okayButton, 2048.0f, _okayTween);
}

void UiGame::Release() {
    // Zero means not subscribed, which lets OnDisable call this after an earlier release.
    if (_bgChanged == 0) return;
    OnBgItemSelected.Remove(_bgChanged);
    _bgChanged = 0;
}

void UiGame::Start() {
    _bgChanged = OnBgItemSelected.Add([this](int packId, int itemId) { OnBgChanged(packId, itemId); });
}

void UiGame::OnDisable() {
    if (_panelTween) _panelTween->Kill();
    if (_okayTween) _okayTween->Kill();
    Release();
}

}  // namespace UiPopup
