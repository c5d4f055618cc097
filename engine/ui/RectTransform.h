// A UI element's rectangle inside its parent's rectangle, kept in step with the object's Transform.
// The anchors are two points of the parent's rect (anchorMin bottom-left, anchorMax top-right, each
// 0..1 of the parent's size): when they coincide the rect keeps its own size and sits relative to
// that point; when they differ the rect stretches with the parent between them. The size delta is
// the rect's size minus the span between the anchors (its plain size when they coincide). The pivot
// is the point of the rect itself (0..1 of its size) that the anchored position places, measured
// from the anchors' reference point, and the point the rect scales and rotates about.
//   auto* rt = obj->AddComponent<RectTransform>();
//   rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});   // top centre of the parent
//   rt->SetPivot({0.5f, 1.0f});
//   rt->SetAnchoredPosition({0.0f, -40.0f});
//   rt->SetSizeDelta({600.0f, 120.0f});
// Units are reference pixels (the canvas is 1080 wide), y up inside a rect; anchors and pivot are
// 0..1 from the bottom-left. Every setter writes the transform's local position at once (and the
// children's, when the rect's size or pivot changes). A transform moved from outside
// (`GetTransform().SetPosition(...)`, a world move tween) is taken back into anchoredPosition at
// the next layout pass (each frame before pointer events and before drawing) or at the next call
// on this rect, whichever comes first; the z of the local position is left as it is.
// A fresh rect starts at anchoredPosition (0, 0) unless its transform was already moved off the
// origin (then that position is kept), and puts its object on the "UI" layer if it was on
// "Default".
#pragma once
#include <array>

#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace Engine {

class RectTransform : public Component {
public:
    [[nodiscard]] Vector2 AnchorMin() const { return _anchorMin; }
    [[nodiscard]] Vector2 AnchorMax() const { return _anchorMax; }
    [[nodiscard]] Vector2 Pivot() const { return _pivot; }
    // The pivot's offset from the anchor reference point, reference pixels.
    [[nodiscard]] Vector2 AnchoredPosition() const;
    // Size minus the anchors' span of the parent (the size itself when both anchors coincide).
    [[nodiscard]] Vector2 SizeDelta() const { return _sizeDelta; }
    // Lower-left corner relative to the lower-left anchor, upper-right relative to the upper-right.
    [[nodiscard]] Vector2 OffsetMin() const;
    [[nodiscard]] Vector2 OffsetMax() const;

    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the rect's size, keeping the anchors (adjusts sizeDelta).
    void SetSize(Vector2 size);
    // Stretches over the parent with these margins (reference pixels from each edge).
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

    // The rect in its own local space (origin at the pivot): x, y = lower-left corner.
    [[nodiscard]] Rect GetRect() const;
    [[nodiscard]] Vector2 Size() const;
    // Corners in world units: bottom-left, bottom-right, top-right, top-left.
    [[nodiscard]] std::array<Vector3, 4> WorldCorners() const;
    // Axis-aligned world rectangle around the corners (y = bottom).
    [[nodiscard]] Rect WorldRect() const;
    // Screen rectangle in reference pixels (x 0..1080 from the left, y 0..canvas height from the
    // top) through this element's canvas; the world rectangle itself when there is no canvas.
    [[nodiscard]] Rect ReferenceRect() const;
    // A world point inside the rect (rotation and scale included).
    [[nodiscard]] bool ContainsWorldPoint(Vector3 world) const;
    // The world point of a local point of the rect (reference pixels from the pivot).
    [[nodiscard]] Vector3 LocalToWorld(Vector2 local) const;
    [[nodiscard]] Vector2 WorldToLocal(Vector3 world) const;

    // Layout: takes back an outside move, then writes the local position (this rect only / the
    // whole subtree). The canvas runs ApplyTree each frame; setters run it where needed.
    void Apply();
    void ApplyTree();

    // The canvas drives its own root rect: size from the screen, transform from the camera.
    void SetDriven(bool driven) { _driven = driven; }

    [[nodiscard]] static RectTransform* Of(const GameObject& obj);
    [[nodiscard]] RectTransform* ParentRect() const;

    void Awake() override;

private:
    void EnsureInit() const;
    // Converts an outside change of the local position into anchoredPosition.
    void Adopt() const;
    void Write();
    void ApplyChildren();
    [[nodiscard]] Vector2 ComputeAnchorRef() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    mutable Vector2 _anchoredPosition{};
    Vector2 _sizeDelta{100.0f, 100.0f};

    // What the last write put into the transform, to notice outside changes.
    mutable Vector2 _anchorRef{};
    mutable Vector2 _written{};
    mutable const Transform* _writtenParent = nullptr;
    mutable bool _initialised = false;
    bool _driven = false;
};

}  // namespace Engine
