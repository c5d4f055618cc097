/*
 * Keeps an anchor-relative offset and the Transform's local position in step, so that either can
 * be changed. Readers go through Adopt, which turns a move made directly on the Transform into a
 * new offset. Setters adopt first, change a field, then write the position back, and the ones that
 * affect the rect's shape also reapply the subtree. Sizes are not cached but worked out up the
 * parent chain. While _driven is set, the position is neither adopted nor written, and the size is
 * just _sizeDelta.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

RectTransform* RectTransform::Of(const GameObject& obj) { return obj.GetComponent<RectTransform>(); }

// Looks at the immediate parent only: under a plain object this is null, so the anchor point is
// zero and the size is _sizeDelta.
RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? Of(parent->Owner()) : nullptr;
}

void RectTransform::Awake() { EnsureInit(); }

// Also reached from Adopt, so a rect used before Awake is set up on first use.
void RectTransform::EnsureInit() const {
    if (_initialised) return;
    _initialised = true;
    GameObject& obj = GetGameObject();
    if (obj.Layer() == "Default") obj.SetLayer("UI");
    const Transform& t = GetTransform();
    _writtenParent = t.Parent();
    _anchorRef = ComputeAnchorRef();
    const Vector3 local = t.LocalPosition();
    if (_driven) return;
    if (local.x != 0.0f || local.y != 0.0f) {
        _anchoredPosition = local.XY() - _anchorRef;
        _written = local.XY();
    } else {
        // Starts at its anchor: written on the first setter or layout pass.
        _anchoredPosition = {};
        _written = {};
        const_cast<RectTransform*>(this)->Write();
    }
}

// The anchor point in the parent's local space, measured from the parent's pivot. For a centred
// parent 200 wide, both anchors at 1 give x = -100 + 200 = 100.
Vector2 RectTransform::ComputeAnchorRef() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return {};
    const Rect pr = parent->GetRect();
    return {pr.x + pr.width * Lerp(_anchorMin.x, _anchorMax.x, _pivot.x),
            pr.y + pr.height * Lerp(_anchorMin.y, _anchorMax.y, _pivot.y)};
}

void RectTransform::Adopt() const {
    EnsureInit();
    if (_driven) return;
    const Transform& t = GetTransform();
    if (t.Parent() != _writtenParent) {
        // Re-parented: an unchanged local position keeps the anchored position (it is rewritten
        // against the new parent); a moved one (world position kept) is read against the new parent.
        _writtenParent = t.Parent();
        _anchorRef = ComputeAnchorRef();
    }
    const Vector3 local = t.LocalPosition();
    // _anchorRef is still the one from the last write, so a parent resized since then does not
    // distort the offset read from an outside move.
    if (local.x != _written.x || local.y != _written.y) {
        _anchoredPosition = local.XY() - _anchorRef;
        _written = local.XY();
    }
}

// Overwrites the local x and y, so an outside move not adopted beforehand is lost; z is kept.
void RectTransform::Write() {
    if (_driven) return;
    Transform& t = GetTransform();
    _writtenParent = t.Parent();
    _anchorRef = ComputeAnchorRef();
    const Vector2 p = _anchorRef + _anchoredPosition;
    t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
    _written = p;
}

void RectTransform::Apply() {
    Adopt();
    Write();
}

void RectTransform::ApplyChildren() {
    for (Transform* child : GetTransform().Children()) {
        if (RectTransform* rt = Of(child->Owner())) {
            rt->ApplyTree();
        } else {
            // A plain object between rects: its children still follow their own anchors.
            for (Transform* grand : child->Children()) {
                if (RectTransform* g = Of(grand->Owner())) g->ApplyTree();
            }
        }
    }
}

void RectTransform::ApplyTree() {
    Apply();
    ApplyChildren();
}

Vector2 RectTransform::AnchoredPosition() const {
    Adopt();
    return _anchoredPosition;
}

Vector2 RectTransform::OffsetMin() const {
    const Vector2 a = AnchoredPosition();
    return {a.x - _sizeDelta.x * _pivot.x, a.y - _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    const Vector2 a = AnchoredPosition();
    return {a.x + _sizeDelta.x * (1.0f - _pivot.x), a.y + _sizeDelta.y * (1.0f - _pivot.y)};
}

// Children are placed relative to this transform and its size is unchanged, so they need no new
// layout.
void RectTransform::SetAnchoredPosition(Vector2 v) {
    Adopt();
    _anchoredPosition = v;
    Write();
}

// The offset is kept, so the object moves with its anchors.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Adopt();
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    ApplyTree();
}

void RectTransform::SetPivot(Vector2 v) {
    Adopt();
    if (v == _pivot) return;
    _pivot = v;
    ApplyTree();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Adopt();
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    ApplyTree();
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5 and edges 0
// and 100, setting 20 gives size 80 and position 60, so the edges are 20 and 100.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 current = OffsetMin();
    const Vector2 d = v - current;
    _sizeDelta -= d;
    _anchoredPosition += Vector2{d.x * (1.0f - _pivot.x), d.y * (1.0f - _pivot.y)};
    ApplyTree();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 current = OffsetMax();
    const Vector2 d = v - current;
    _sizeDelta += d;
    _anchoredPosition += Vector2{d.x * _pivot.x, d.y * _pivot.y};
    ApplyTree();
}

// Solves for the delta against the parent's present size: 150 wide in a fully stretched 200 gives
// -50. Stretched anchors let the size change with the parent later.
void RectTransform::SetSize(Vector2 size) {
    const RectTransform* parent = ParentRect();
    const Vector2 ps = parent ? parent->Size() : Vector2{};
    SetSizeDelta({size.x - ps.x * (_anchorMax.x - _anchorMin.x), size.y - ps.y * (_anchorMax.y - _anchorMin.y)});
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    // Takes in any pending outside move now; otherwise the Adopt inside ApplyTree would replace
    // the position set below.
    Adopt();
    _anchorMin = {0.0f, 0.0f};
    _anchorMax = {1.0f, 1.0f};
    _sizeDelta = {-(left + right), -(bottom + top)};
    // Insets 20 left and 10 right with pivot 0.5 give delta -30 and position 5.
    _anchoredPosition = {Lerp(left, -right, _pivot.x), Lerp(bottom, -top, _pivot.y)};
    ApplyTree();
}

Vector2 RectTransform::Size() const {
    const RectTransform* parent = _driven ? nullptr : ParentRect();
    if (!parent) return _sizeDelta;
    const Vector2 ps = parent->Size();
    return {ps.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x, ps.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

Rect RectTransform::GetRect() const {
    const Vector2 s = Size();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

Vector3 RectTransform::LocalToWorld(Vector2 local) const {
    Adopt();
    return GetTransform().TransformPoint({local.x, local.y, 0.0f});
}

Vector2 RectTransform::WorldToLocal(Vector3 world) const {
    Adopt();
    return GetTransform().InverseTransformPoint(world).XY();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect r = GetRect();
    return {LocalToWorld({r.x, r.y}), LocalToWorld({r.x + r.width, r.y}),
            LocalToWorld({r.x + r.width, r.y + r.height}), LocalToWorld({r.x, r.y + r.height})};
}

// Bounds of all four corners, since rotation or negative scale can make any of them the extreme.
Rect RectTransform::WorldRect() const {
    const auto c = WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::ReferenceRect() const {
    const Canvas* canvas = Canvas::Of(GetGameObject());
    // Without a canvas the result stays in world units.
    if (!canvas) return WorldRect();
    return canvas->WorldToReferenceRect(WorldRect());
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    // Scaled to nothing on an axis, the rect covers no point (its inverse would fold every point
    // onto its pivot).
    const Vector3 scale = GetTransform().LossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    const Vector2 p = WorldToLocal(world);
    const Rect r = GetRect();
    // Insets larger than the parent make a negative size, which no point hits.
    return r.width >= 0.0f && r.height >= 0.0f && r.Contains(p);
}

}  // namespace Engine
