// A scroll area: its content rect slides inside a viewport when dragged, with inertia and
// deceleration, clamped or springing back (elastic) at the ends, and the viewport clips it.
//   auto* s = area->AddComponent<ScrollArea>();
//   s->content = contentRect;  s->horizontal = false;        // a vertical list
//   s->SetVerticalNormalizedPosition(1.0f);                   // top
//   s->onValueChanged.Add([](Vector2 n) { ... });
// Normalized position 0..1 per axis: x 0 = left end, 1 = right end; y 0 = bottom, 1 = top.
// Velocities are reference pixels per second. The content should be a child of the viewport.
// A drag past the event system's threshold takes the pointer: the button under the finger gets
// its up event at once and no click.
#pragma once
#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class ScrollArea : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none = this object's rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;          // seconds to spring back from past an end
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity kept after one second, 0..1
    bool clipContent = true;          // clip drawing and hits to the viewport
    // The normalized position, once per frame in which the content or its bounds moved.
    Event<Vector2> onValueChanged;

    [[nodiscard]] Vector2 NormalizedPosition() const;
    [[nodiscard]] float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float n);

    [[nodiscard]] Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }
    [[nodiscard]] bool IsDragging() const { return _dragging; }
    [[nodiscard]] RectTransform& ViewRect() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min{}, max{};
        [[nodiscard]] Vector2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    [[nodiscard]] Bounds ViewBounds() const;
    [[nodiscard]] Bounds ContentBounds() const;
    [[nodiscard]] Vector2 CalculateOffset(Vector2 delta) const;
    [[nodiscard]] float AxisNormalized(int axis) const;
    void SetAxisNormalized(int axis, float n);
    void SetContentAnchoredPosition(Vector2 p);
    [[nodiscard]] Vector2 PointerLocal(const PointerEventData& e) const;

    Vector2 _velocity{};
    Vector2 _pointerStartLocal{};
    Vector2 _contentStartPosition{};
    Vector2 _prevPosition{};
    Bounds _prevView{}, _prevContent{};
    bool _hasPrev = false;
    bool _dragging = false;
};

}  // namespace Engine
