// The UI event system: each frame, right after the pointer is read, it lays out every canvas,
// raycasts the pointer into the UI graphics (topmost first, across canvases) and sends pointer
// events to handlers (see PointerEvents.h).
//   EventSystem events;                   // one per world, added after the InputSystem
//   world.AddSystem(&input); world.AddSystem(&events);
//   auto hits = EventSystem::RaycastAll(Input::MousePosition());   // the game's "over UI?" test
// Events: enter and exit (a mouse hovers all the time; a finger enters at the press, follows
// while held and exits after the release), down, up, click (released over the same click
// handler that took the press, and no drag began), and drags past a threshold (a drag of an
// ancestor, like a scroll area, sends up to the pressed button and cancels its click).
// Every event goes to the nearest object at or above the hit with a handler for it.
#pragma once
#include <string_view>
#include <vector>

#include "engine/loop/World.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class EventSystem final : public FrameSystem {
public:
    enum class PointerKind : uint8_t { Finger, Mouse };

    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The most recently made event system still alive, or null.
    [[nodiscard]] static EventSystem* Current();

    PointerKind pointerKind = PointerKind::Finger;
    // Reference pixels the pointer must move from the press before a drag begins.
    float dragThreshold = 20.0f;

    // Frame loop (Input phase): lays out the canvases, then handles the pointer.
    void Input() override;
    // Handles this frame's pointer state (Input::...) without laying out first.
    void Process();
    // Forgets hover and press without sending events (e.g. after a scene change).
    void Reset();

    // Raycast targets under a point, topmost first, across every enabled canvas.
    [[nodiscard]] static std::vector<RaycastResult> RaycastAll(Vector2 screenPixels);
    [[nodiscard]] static std::vector<RaycastResult> RaycastReference(Vector2 referencePoint);
    // True when any hit under the point lies on `layer`.
    [[nodiscard]] static bool IsOverLayer(Vector2 screenPixels, std::string_view layer = "UI");


private:
    void HoverTo(GameObject* target);
    void Press(GameObject* hit);
    void Release(GameObject* hit);
    void Drag();

    PointerEventData _data;
    std::vector<Ref<GameObject>> _hovered;  // leaf first
    bool _hasPosition = false;
};

}  // namespace Engine
