/*
 * Moves a content rect within a view by writing its anchored position, with all limits measured in
 * the view's local space. Drag handlers place the content from the pointer's travel since the drag
 * began, while LateUpdate measures the velocity during the drag and uses it to glide or spring
 * afterwards. CalculateOffset is the shared limit check: it gives the correction that would bring
 * the content back to its ends. LateUpdate finishes by comparing bounds and position with the
 * previous frame and raises onValueChanged on a difference.
 */
#include "engine/ui/ScrollArea.h"

#include <cmath>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace Engine {
namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// How far the content follows a pull past an end: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // A pull of 200 in a view of 1000 gives k = 1 - 1 / 1.11, about 0.099, so the content follows
    // by about 99. The result approaches viewSize but stays below it.
    const float k = 1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f);
    return k * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the classic game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the smooth time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Polynomial approximation of exp(-x), the decay over this step.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or crossed the target from the starting side; snapping there with
    // zero velocity prevents oscillation.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}

}  // namespace

// May add a RectTransform to this object when neither a viewport nor an own rect exists, despite
// being const.
RectTransform& ScrollArea::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return *v;
    RectTransform* own = RectTransform::Of(GetGameObject());
    if (!own) own = GetGameObject().AddComponent<RectTransform>();
    return *own;
}

ScrollArea::Bounds ScrollArea::ViewBounds() const {
    const Rect r = ViewRect().GetRect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollArea::Bounds ScrollArea::ContentBounds() const {
    const RectTransform* c = content.Get();
    if (!c) return {};
    const RectTransform& viewRect = ViewRect();
    // Inverted extremes let the first corner set both min and max. Taking all four corners covers
    // rotated and scaled content.
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (const Vector3& w : c->WorldCorners()) {
        const Vector2 p = viewRect.WorldToLocal(w);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view is treated as view-sized, placed by its pivot.
    const Bounds view = ViewBounds();
    const Vector2 pivot = c->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = Axis(view.Size(), axis) - Axis(b.Size(), axis);
        if (excess <= 0.0f) continue;
        // For a view of 0..1000 and content at 600..1000 with pivot y 1, excess is 600 and the
        // centre moves from 800 to 500, giving 0..1000. Top-pivoted content therefore rests at the
        // top.
        const float centre = (Axis(b.min, axis) + Axis(b.max, axis)) * 0.5f - excess * (Axis(pivot, axis) - 0.5f);
        const float half = Axis(view.Size(), axis) * 0.5f;
        SetAxis(b.min, axis, centre - half);
        SetAxis(b.max, axis, centre + half);
    }
    return b;
}

// Returns the correction to add after moving the content by delta, zero when it still covers the
// view. With the view at 0..500 and content at 0..1200, a delta of 30 exposes the left end and
// yields -30.
Vector2 ScrollArea::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    const Bounds view = ViewBounds();
    const Bounds b = ContentBounds();
    if (horizontal) {
        const float min = b.min.x + delta.x, max = b.max.x + delta.x;
        if (min > view.min.x) offset.x = view.min.x - min;
        else if (max < view.max.x) offset.x = view.max.x - max;
    }
    if (vertical) {
        const float min = b.min.y + delta.y, max = b.max.y + delta.y;
        if (max < view.max.y) offset.y = view.max.y - max;
        else if (min > view.min.y) offset.y = view.min.y - min;
    }
    return offset;
}

// Disabled axes keep their current value, so drag and inertia can't move them.
void ScrollArea::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 current = c->AnchoredPosition();
    if (!horizontal) p.x = current.x;
    if (!vertical) p.y = current.y;
    if (p != current) c->SetAnchoredPosition(p);
}

float ScrollArea::AxisNormalized(int axis) const {
    const Bounds view = ViewBounds();
    const Bounds b = ContentBounds();
    const float hidden = Axis(b.Size(), axis) - Axis(view.Size(), axis);
    // Nothing to scroll here, so the division is skipped and the result is simply one end or the
    // other.
    if (hidden <= 0.0f) return Axis(view.min, axis) > Axis(b.min, axis) ? 1.0f : 0.0f;
    return (Axis(view.min, axis) - Axis(b.min, axis)) / hidden;
}

void ScrollArea::SetAxisNormalized(int axis, float n) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Bounds view = ViewBounds();
    const Bounds b = ContentBounds();
    const float hidden = Axis(b.Size(), axis) - Axis(view.Size(), axis);
    const float wantedMin = Axis(view.min, axis) - n * hidden;
    Vector2 p = c->AnchoredPosition();
    // Shifts the anchored position by the distance the lower edge must travel. With the view at
    // 0..500, content at -700..500 and n = 0, that is +700. This assumes anchored position and
    // view space share the same scale and direction.
    const float target = Axis(p, axis) + wantedMin - Axis(b.min, axis);
    if (std::abs(Axis(p, axis) - target) > 0.01f) {
        SetAxis(p, axis, target);
        c->SetAnchoredPosition(p);
        // Otherwise leftover inertia would carry the content away from the position just set.
        SetAxis(_velocity, axis, 0.0f);
    }
}

Vector2 ScrollArea::NormalizedPosition() const { return {AxisNormalized(0), AxisNormalized(1)}; }
float ScrollArea::VerticalNormalizedPosition() const { return AxisNormalized(1); }
void ScrollArea::SetVerticalNormalizedPosition(float n) { SetAxisNormalized(1, n); }

Vector2 ScrollArea::PointerLocal(const PointerEventData& e) const {
    const RectTransform& view = ViewRect();
    const Canvas* canvas = Canvas::Of(view.GetGameObject());
    const Vector3 world = canvas ? canvas->ReferenceToWorld(e.position) : Vector3{e.position.x, e.position.y, 0.0f};
    return view.WorldToLocal(world);
}

// Stops a running glide before any drag starts.
void ScrollArea::OnInitializePotentialDrag(PointerEventData&) { _velocity = {}; }

void ScrollArea::OnBeginDrag(PointerEventData& e) {
    if (!content) return;
    // Later moves are measured from this fixed start, so rounding and end corrections don't
    // accumulate over the drag.
    _pointerStartLocal = PointerLocal(e);
    _contentStartPosition = content->AnchoredPosition();
    _dragging = true;
}

void ScrollArea::OnDrag(PointerEventData& e) {
    if (!_dragging || !content) return;
    const Vector2 delta = PointerLocal(e) - _pointerStartLocal;
    Vector2 p = _contentStartPosition + delta;
    // Bounds reflect the content's present position, so the check needs the step from there, not
    // the whole drag distance.
    const Vector2 offset = CalculateOffset(p - content->AnchoredPosition());
    p += offset;
    if (movementType == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        // The offset has already pulled p back to the end; subtracting the damped value lets it
        // out again. An overshoot of 200 gives offset -200, and in a view of 1000 p ends about 99
        // past the end.
        if (offset.x != 0.0f) p.x -= RubberDelta(offset.x, view.Size().x);
        if (offset.y != 0.0f) p.y -= RubberDelta(offset.y, view.Size().y);
    }
    SetContentAnchoredPosition(p);
}

// The velocity is kept for LateUpdate to continue the movement.
void ScrollArea::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollArea::OnDisable() {
    _dragging = false;
    _velocity = {};
}

void ScrollArea::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::DeltaTime();
    if (dt > 0.0f) {
        const Vector2 offset = CalculateOffset({});
        if (!_dragging && (offset != Vector2{} || _velocity != Vector2{})) {
            const Vector2 start = c->AnchoredPosition();
            Vector2 p = start;
            for (int axis = 0; axis < 2; ++axis) {
                float v = Axis(_velocity, axis);
                if (movementType == MovementType::Elastic && Axis(offset, axis) != 0.0f) {
                    // The spring aims at start plus offset, the nearest position without
                    // overshoot, and carries the current velocity into it.
                    SetAxis(p, axis, SmoothDamp(Axis(start, axis), Axis(start, axis) + Axis(offset, axis), v, elasticity, dt));
                    if (std::abs(v) < 1.0f) v = 0.0f;
                } else if (inertia) {
                    // Raising the rate to dt makes the decay independent of frame rate: at 0.135,
                    // a velocity of 1000 falls to 135 after one second.
                    v *= std::pow(decelerationRate, dt);
                    // Exponential decay would never reach zero by itself, so slow movement is cut
                    // off.
                    if (std::abs(v) < 1.0f) v = 0.0f;
                    SetAxis(p, axis, Axis(p, axis) + v * dt);
                } else {
                    v = 0.0f;
                }
                SetAxis(_velocity, axis, v);
            }
            // The content hasn't been written yet, so p - start is the pending step to limit.
            if (movementType == MovementType::Clamped) p += CalculateOffset(p - start);
            SetContentAnchoredPosition(p);
        }
        if (_dragging && inertia && _hasPrev) {
            const Vector2 measured = (c->AnchoredPosition() - _prevPosition) / dt;
            // Blends towards the measured speed, by a sixth at 60 frames per second, to smooth out
            // jitter. This must run before _prevPosition is updated below.
            _velocity = _velocity + (measured - _velocity) * std::min(1.0f, dt * 10.0f);
        }
    }
    const Bounds view = ViewBounds(), bounds = ContentBounds();
    const Vector2 position = c->AnchoredPosition();
    if (!_hasPrev || !(view == _prevView) || !(bounds == _prevContent) || position != _prevPosition) {
        const bool first = !_hasPrev;
        _prevView = view;
        _prevContent = bounds;
        _prevPosition = position;
        _hasPrev = true;
        // The first pass only records a baseline. Values are stored before the event, so a handler
        // that moves the content causes another event next frame.
        if (!first) onValueChanged.Invoke(NormalizedPosition());
    }
}

}  // namespace Engine
