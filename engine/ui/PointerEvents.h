// The pointer as UI handlers see it, the raycast hit, and the handler interfaces. A component
// implements the interfaces of the events it wants; the event system sends each event to the
// nearest object at or above the hit that has a handler for it (enter and exit go to every
// object the pointer enters or leaves).
//   class Knob : public Component, public IPointerDownHandler, public IDragHandler {
//       void OnPointerDown(PointerEventData& e) override { ... }
//       void OnDrag(PointerEventData& e) override { Move(e.delta); }
//   };
// Positions are reference pixels (x 0..1080 from the left, y down from the top).
#pragma once
#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/object/Ref.h"

namespace Engine {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;  // the object of the graphic hit
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    std::string_view layer;            // the hit object's layer ("UI" for UI elements), valid while
                                       // the object lives and keeps its layer
    Vector3 worldPosition{};           // the pointer in the canvas's world
};

struct PointerEventData {
    Vector2 position{};        // reference pixels, this frame
    Vector2 delta{};           // reference pixels moved since the previous frame
    Vector2 pressPosition{};   // where the current press began
    Vector2 screenPosition{};  // screen pixels
    RaycastResult pointerCurrentRaycast;  // topmost hit this frame (gameObject null = none)
    Ref<GameObject> pointerEnter;    // the object the pointer is over (hover)
    Ref<GameObject> pointerPress;    // the object that took the press (down/up handler)
    Ref<GameObject> rawPointerPress; // the object hit at the press
    Ref<GameObject> pointerClick;    // the click handler found at the press
    Ref<GameObject> pointerDrag;     // the drag handler found at the press
    bool eligibleForClick = false;   // false once a drag began
    bool dragging = false;
    bool pressed = false;            // a press is in progress
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
// Sent to the object that took the press, wherever the pointer is released (or when a drag of
// another handler begins).
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Released over the same click handler that was pressed, with no drag in between.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// At the press, to the drag handler (a scroll area stops its inertia here).
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
// Once the pointer has moved past the drag threshold from the press position.
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace Engine
