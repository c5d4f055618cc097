// What a UI object inherits from the objects above it: the product of the group alphas, whether
// the pointer may hit it and whether its buttons are interactable (CanvasGroup), and the clip
// rectangle of the masks above it (RectMask, scroll viewports), in world units.
//   UiState s = UiState::Of(*obj);
//   if (s.alpha > 0.0f && !s.clippedAway) ...
// The canvas walks its tree with WithGroupOf / ForChildrenOf; Of walks up from one object.
#pragma once
#include "engine/math/Math.h"

namespace Engine {

class GameObject;

struct UiState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;      // `clip` holds a world rectangle
    bool clippedAway = false;  // the clips above leave nothing
    Rect clip{};

    // With the object's own CanvasGroup applied (when it has an enabled one).
    [[nodiscard]] UiState WithGroupOf(const GameObject& obj) const;
    // What the object's children see: its clip added when it clips its children.
    [[nodiscard]] UiState ForChildrenOf(const GameObject& obj) const;
    // The state at `obj`: groups at and above it, clips above it.
    [[nodiscard]] static UiState Of(const GameObject& obj);
    // A RectMask, or a scroll area's viewport with clipping on.
    [[nodiscard]] static bool ClipsChildren(const GameObject& obj);
    // A world point inside the clip (true when nothing clips).
    [[nodiscard]] bool ClipContains(Vector2 world) const { return !clippedAway && (!clipped || clip.Contains(world)); }
};

// The overlap of two rectangles; width or height 0 when they do not overlap.
[[nodiscard]] Rect IntersectRects(Rect a, Rect b);
[[nodiscard]] inline bool RectsOverlap(Rect a, Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace Engine
