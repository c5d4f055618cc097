/*
 * Draws a sprite in the world and reports the area it takes up. LocalRect places the rectangle
 * around the pivot, and BasisOf turns the object's transform into an origin and two axes that
 * carry its corners into the world. Draw sends one quad to the render context, or up to nine for
 * sliced sprites. WorldBounds repeats the same mapping and flips so that its box matches what is
 * drawn, and ScreenRect projects that box through a camera.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"

namespace Engine {
namespace {

// The object's local -> world mapping as an affine basis (a transform chain of scales,
// rotations and moves is affine).
struct Basis {
    Vector3 origin, ex, ey;
    [[nodiscard]] Vector3 At(float x, float y) const { return origin + ex * x + ey * y; }
};

// Subtracting the transformed origin removes the translation, leaving each axis with its rotation
// and scale.
Basis BasisOf(const Transform& t) {
    const Vector3 o = t.TransformPoint({0.0f, 0.0f, 0.0f});
    return {o, t.TransformPoint({1.0f, 0.0f, 0.0f}) - o, t.TransformPoint({0.0f, 1.0f, 0.0f}) - o};
}

}  // namespace

// The drawn rectangle in local units, before flips: left, bottom, width, height.
static Rect LocalRect(const SpriteRenderer& r) {
    // The sprite must not be null here; both callers check first. A 2 x 1 sprite with a centred
    // pivot starts at (-1, -0.5).
    const Vector2 full = r.drawMode == SpriteRenderer::DrawMode::Sliced ? r.size : r.sprite->WorldSize();
    const Vector2 pivot = r.sprite->Pivot();
    return {-pivot.x * full.x, -pivot.y * full.y, full.x, full.y};
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (!sprite || !sprite->GetTexture()) return;
    const Texture& tex = *sprite->GetTexture();
    const float tw = static_cast<float>(std::max(tex.Width(), 1));
    const float th = static_cast<float>(std::max(tex.Height(), 1));
    const RectInt& px = sprite->Rect();
    const Rect local = LocalRect(*this);
    Basis basis = BasisOf(GetTransform());
    // Flips mirror the drawing about the object's origin; only the drawing changes.
    if (flipX) basis.ex = -basis.ex;
    if (flipY) basis.ey = -basis.ey;

    // Texture rows run downwards while local y runs upwards, so vTop is the smaller v and the
    // lower corners take vBottom.
    const float u0 = float(px.x) / tw, u1 = float(px.x + px.width) / tw;
    const float vTop = float(px.y) / th, vBottom = float(px.y + px.height) / th;

    if (drawMode == DrawMode::Simple) {
        const float x0 = local.x, y0 = local.y, x1 = local.x + local.width, y1 = local.y + local.height;
        ctx.DrawQuad(&tex, {u0, vTop, u1, vBottom},
                     {basis.At(x0, y0), basis.At(x1, y0), basis.At(x1, y1), basis.At(x0, y1)}, color);
        return;
    }

    // Sliced: corners keep their size, edges stretch one way, the centre both. Borders wider
    // than the drawn size shrink in proportion.
    const SpriteDef& d = sprite->Def();
    // Borders are in pixels but the local rectangle is in units: 16 pixels at 100 per unit become
    // 0.16.
    const float ppu = sprite->PixelsPerUnit();
    const SliceBorders fit =
        SliceBorders{d.borderLeft / ppu, d.borderRight / ppu, d.borderBottom / ppu, d.borderTop / ppu}.Fit(local.width,
                                                                                                         local.height);
    const float bl = fit.left, br = fit.right, bb = fit.bottom, bt = fit.top;
    const float xs[4] = {local.x, local.x + bl, local.x + local.width - br, local.x + local.width};
    const float ys[4] = {local.y, local.y + bb, local.y + local.height - bt, local.y + local.height};
    // The texture cuts use the full borders, not the fitted ones, so a shrunken corner shows its
    // whole art at a smaller scale.
    const float us[4] = {u0, (float(px.x) + d.borderLeft) / tw, (float(px.x + px.width) - d.borderRight) / tw, u1};
    // Runs bottom to top to match ys, which is why each quad below takes vs[j + 1] as its top.
    const float vs[4] = {vBottom, (float(px.y + px.height) - d.borderBottom) / th, (float(px.y) + d.borderTop) / th, vTop};
    for (int j = 0; j < 3; ++j) {
        // A zero border gives a strip with no extent, which is skipped.
        if (!(ys[j + 1] > ys[j])) continue;
        for (int i = 0; i < 3; ++i) {
            if (!(xs[i + 1] > xs[i])) continue;
            ctx.DrawQuad(&tex, {us[i], vs[j + 1], us[i + 1], vs[j]},
                         {basis.At(xs[i], ys[j]), basis.At(xs[i + 1], ys[j]), basis.At(xs[i + 1], ys[j + 1]),
                          basis.At(xs[i], ys[j + 1])},
                         color);
        }
    }
}

Rect SpriteRenderer::WorldBounds() const {
    if (!sprite) return {};
    const Rect local = LocalRect(*this);
    Basis basis = BasisOf(GetTransform());
    // With the pivot at the left edge and a width of 2, an unrotated, unscaled box spanning 0..2
    // from the origin moves to -2..0.
    if (flipX) basis.ex = -basis.ex;
    if (flipY) basis.ey = -basis.ey;
    const Vector3 pts[4] = {basis.At(local.x, local.y), basis.At(local.x + local.width, local.y),
                            basis.At(local.x + local.width, local.y + local.height),
                            basis.At(local.x, local.y + local.height)};
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Vector3& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect SpriteRenderer::ScreenRect(const Camera& camera) const {
    const Rect w = WorldBounds();
    // Both extents must be zero to give up; a sprite turned edge-on still has a line-shaped box.
    if (w.width <= 0.0f && w.height <= 0.0f) return {};
    const Vector2 a = camera.WorldToScreenPoint({w.x, w.y + w.height, 0.0f});
    const Vector2 b = camera.WorldToScreenPoint({w.x + w.width, w.y, 0.0f});
    // Taking minimum and absolute difference keeps the size non-negative whichever way the screen
    // axes run.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace Engine
