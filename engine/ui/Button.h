// A pressable control: pointer enter, exit, down and up hooks for derived controls, and a click
// that fires `onClick` when the pointer is released over it (no drag in between) while it is
// interactable.
//   auto* b = obj->AddComponent<Button>();
//   b->onClick.Add("UiHome::OnPlayButton", [this] { OnPlayButton(); });
// Derived controls (a button that shrinks while pressed and plays a sound) override the hooks
// and call the Button:: version first to keep IsPressed / IsHovered current. The hooks fire
// whether or not the button is interactable (feedback still shows); only the click is gated.
// A derived control that fires onClick itself (from OnPointerUp) overrides OnPointerClick to do
// nothing, and checks `e.eligibleForClick` (false once a scroll drag took over).
#pragma once
#include "engine/ui/NamedEvent.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    NamedEvent onClick;

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    // Fires onClick when active and interactable.
    void OnPointerClick(PointerEventData& e) override;
    // Pressed without the pointer (the back key acting on a close control): fires onClick when
    // active and interactable, as a tap would; derived controls add their feedback. True when
    // it fired.
    virtual bool Submit();

    // The pointer is over it (a finger: pressed and over it).
    [[nodiscard]] bool IsHovered() const { return _hovered; }
    // A press on it is in progress.
    [[nodiscard]] bool IsPressed() const { return _pressed; }

    void OnDisable() override;

private:
    bool _hovered = false;
    bool _pressed = false;
};

}  // namespace Engine
