/*
 * Drives a button's press feedback and fires its click from the release, so the handlers need not
 * wait for the scale to grow back. The hover flag set by enter and exit decides whether a release
 * counts, and a single tween handle is shared by press and release.
 */
#include "game/screens/UiButton.h"

#include "engine/object/GameObject.h"
#include "engine/render/RenderTweens.h"
#include "game/audio/SoundManager.h"

namespace UiPopup {

void UiButton::OnPointerEnter(Engine::PointerEventData& e) {
    Button::OnPointerEnter(e);
    _entered = true;
}

void UiButton::OnPointerExit(Engine::PointerEventData& e) {
    Button::OnPointerExit(e);
    _entered = false;
}

void UiButton::OnPointerDown(Engine::PointerEventData& e) {
    Button::OnPointerDown(e);
    if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::SFX::Touch, 1.0f, false);
    ScaleTo(_scale);
}

void UiButton::OnPointerUp(Engine::PointerEventData& e) {
    Button::OnPointerUp(e);
    // Started before the click: a handler may disable this button, and OnDisable then drops the
    // tween and restores the scale.
    ScaleTo(Engine::Vector3::One());
    // The click does not wait for the scale animation.
    if (_entered && IsInteractable() && onClick.Count() > 0 && e.eligibleForClick) onClick.Invoke();
}

void UiButton::OnPointerClick(Engine::PointerEventData&) {}

bool UiButton::Submit() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::SFX::Touch, 1.0f, false);
    return Button::Submit();
}

void UiButton::ScaleTo(Engine::Vector3 scale) {
    if (_t) _t->Kill();
    _t = Engine::TweenScale(GetTransform(), scale, {.duration = Duration, .ease = Engine::Ease::Linear});
    _t->OnComplete([this] {
        if (_t) _t->Kill();
        _t.reset();
    });
}

// Resets hover and scale, so a button disabled while pressed does not come back shrunken.
void UiButton::OnDisable() {
    Button::OnDisable();
    _entered = false;
    if (_t) _t->Kill();
    _t.reset();
    GetTransform().SetLocalScale(Engine::Vector3::One());
}

}  // namespace UiPopup
