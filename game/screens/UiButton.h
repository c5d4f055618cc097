// The pressable control of the screens and popups: it shrinks to `_scale` over 0.1 s while
// pressed and plays the touch sound, grows back on release, and fires `onClick` on release when
// the pointer is still over it and it is interactable. A non-interactable button still gives the
// feedback and never clicks.
//   auto* b = obj->AddComponent<UiPopup::UiButton>();
//   b->onClick.Add("UiHome::OnPlayButton", [home] { home->OnPlayButton(); });
#pragma once
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace UiPopup {

class UiButton : public Engine::Button {
public:
    static constexpr float Duration = 0.1f;  // seconds of each scale animation

    Engine::Vector3 _scale{0.8f, 0.8f, 1.0f};  // the scale while pressed; set per button

    void OnPointerEnter(Engine::PointerEventData& e) override;
    void OnPointerExit(Engine::PointerEventData& e) override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    // The click comes from the release instead.
    void OnPointerClick(Engine::PointerEventData& e) override;
    // The touch sound, then the click: what a tap gives (the back key pressing a close control).
    bool Submit() override;
    void OnDisable() override;


private:
    void ScaleTo(Engine::Vector3 scale);
    bool _entered = false;
    Engine::TweenPtr _t;
};

}  // namespace UiPopup
