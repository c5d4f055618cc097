/*
 * Keeps hover and press flags from pointer events, and fires onClick for clicks and Submit under
 * the same active and interactable test.
 */
#include "engine/ui/Button.h"

#include "engine/object/GameObject.h"

namespace Engine {

void Button::OnPointerEnter(PointerEventData&) { _hovered = true; }
void Button::OnPointerExit(PointerEventData&) { _hovered = false; }
void Button::OnPointerDown(PointerEventData&) { _pressed = true; }
void Button::OnPointerUp(PointerEventData&) { _pressed = false; }

void Button::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

bool Button::Submit() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

// Keeps a button disabled in mid-press from coming back still pressed or hovered.
void Button::OnDisable() {
    _hovered = false;
    _pressed = false;
}

}  // namespace Engine
