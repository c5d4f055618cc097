#include "game/screens/UiGame.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace UiPopup {
namespace {

Engine::TweenPtr SlideX(Engine::RectTransform* rt, float x, Engine::TweenPtr& handle) {
    if (!rt) return nullptr;
    handle = Engine::UiTweens::AnchorPosX(rt, x, {.duration = 0.25f, .ease = Engine::Ease::Linear});
    handle->OnComplete([&handle] { handle.reset(); });
    return handle;
}

}  // namespace

void UiGame::StepComplete() {
    SlideX(stepCompletePanel, 0.0f, _panelTween);
    SlideX(okayButton, 0.0f, _okayTween);
}

void UiGame::OnOkayButton() {
    SlideX(stepCompletePanel, -2048.0f, _panelTween);
    SlideX(okayButton, 2048.0f, _okayTween);
}

void UiGame::ActiveSetFx(Controller::Character*) {}

void UiGame::OnDisable() {
    if (_panelTween) _panelTween->Kill();
    if (_okayTween) _okayTween->Kill();
}

}  // namespace UiPopup
