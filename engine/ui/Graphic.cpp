/*
 * Draws rectangles with group alpha applied and ties each graphic to the RectTransform that places
 * and hit-tests it.
 */
#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"

namespace Engine {

void UiDrawContext::DrawRect(const RectTransform& rt, Rect local, const Texture* texture, QuadUv uv, Color color) const {
    if (local.width <= 0.0f || local.height <= 0.0f) return;
    const float a = color.a * _alpha;
    if (a <= 0.0f) return;
    // Corners go round the rect from its local minimum, along x first.
    const std::array<Vector3, 4> corners{
        rt.LocalToWorld({local.x, local.y}), rt.LocalToWorld({local.x + local.width, local.y}),
        rt.LocalToWorld({local.x + local.width, local.y + local.height}), rt.LocalToWorld({local.x, local.y + local.height})};
    _render.DrawQuad(texture, uv, corners, color.WithAlpha(a));
}

void Graphic::Awake() { (void)GetRectTransform(); }

// Cached after the first lookup; if the reference goes empty, the component is looked up again or
// added.
RectTransform& Graphic::GetRectTransform() const {
    if (RectTransform* rt = _rt.Get()) return *rt;
    RectTransform* rt = RectTransform::Of(GetGameObject());
    if (!rt) rt = GetGameObject().AddComponent<RectTransform>();
    _rt = rt;
    return *rt;
}

bool Graphic::Raycast(Vector3 world) const { return GetRectTransform().ContainsWorldPoint(world); }

}  // namespace Engine
