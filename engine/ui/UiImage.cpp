/*
 * Turns a sprite and a RectTransform's rect into one textured quad, or up to nine for a sliced
 * image. DrawGraphic first finds the sprite's texture coordinates, then cuts the rect and the
 * coordinates by the same shares so the art is not distorted by a partial fill. Rect y grows
 * upwards while v grows downwards, so vertical cuts work on opposite ends of the two.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

namespace Engine {
namespace {

// The sprite's area of its texture as texture coordinates (origin top-left).
QuadUv SpriteUv(const Sprite& s) {
    const Texture* tex = s.GetTexture().get();
    if (!tex || tex->Width() <= 0 || tex->Height() <= 0) return {};
    RectInt r = s.Rect();
    // An empty sprite rect stands for the whole texture. A rect {50, 0, 100, 50} in a 200 x 100
    // texture gives u 0.25..0.75 and v 0..0.5.
    if (r.width <= 0 || r.height <= 0) r = {0, 0, tex->Width(), tex->Height()};
    const float w = static_cast<float>(tex->Width()), h = static_cast<float>(tex->Height());
    return {float(r.x) / w, float(r.y) / h, float(r.x + r.width) / w, float(r.y + r.height) / h};
}

// Follows the same rule as SpriteUv for an empty rect; without a texture the size is zero.
Vector2 SpritePixels(const Sprite& s) {
    const RectInt r = s.Rect();
    if (r.width > 0 && r.height > 0) return {float(r.width), float(r.height)};
    const Texture* tex = s.GetTexture().get();
    return tex ? Vector2{float(tex->Width()), float(tex->Height())} : Vector2{};
}

}  // namespace

void UiImage::SetNativeSize() {
    if (!sprite) return;
    GetRectTransform().SetSize(SpritePixels(*sprite));
}

void UiImage::DrawGraphic(UiDrawContext& ctx) {
    const RectTransform& rt = GetRectTransform();
    Rect r = rt.GetRect();
    const Texture* tex = sprite ? sprite->GetTexture().get() : nullptr;
    const QuadUv uv = sprite ? SpriteUv(*sprite) : QuadUv{};

    // A sliced image without a sprite has no borders to read and falls through to the single quad
    // at the end.
    if (type == Type::Sliced && sprite) {
        const SpriteDef& d = sprite->Def();
        // Borders wider than the rect shrink together.
        const SliceBorders fit = SliceBorders{d.borderLeft, d.borderRight, d.borderBottom, d.borderTop}.Fit(r.width, r.height);
        const float l = fit.left, rr = fit.right, b = fit.bottom, t = fit.top;
        const Vector2 px = SpritePixels(*sprite);
        // Texture coordinates per sprite pixel; the max with 1 avoids dividing by zero for a
        // sprite without a size.
        const float du = (uv.u1 - uv.u0) / std::max(1.0f, px.x), dv = (uv.v1 - uv.v0) / std::max(1.0f, px.y);
        const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
        const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
        // The cuts use the authored borders, not the fitted ones, so a shrunken corner still shows
        // its whole art. A 60-pixel sprite covering its texture with borders of 20 gives u 0, 1/3,
        // 2/3, 1; on a rect 200 wide the x cuts are 0, 20, 180, 200.
        const float us[4] = {uv.u0, uv.u0 + d.borderLeft * du, uv.u1 - d.borderRight * du, uv.u1};
        // v runs top-down: the bottom row of cells takes the bottom of the sprite.
        const float vs[4] = {uv.v1, uv.v1 - d.borderBottom * dv, uv.v0 + d.borderTop * dv, uv.v0};
        for (int iy = 0; iy < 3; ++iy) {
            for (int ix = 0; ix < 3; ++ix) {
                if (ix == 1 && iy == 1 && !fillCenter) continue;
                const Rect cell{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
                ctx.DrawRect(rt, cell, tex, {us[ix], vs[iy + 1], us[ix + 1], vs[iy]}, color);
            }
        }
        return;
    }

    QuadUv q = uv;
    if (type == Type::Filled) {
        const float f = Clamp01(fillAmount);
        if (f <= 0.0f) return;
        if (fillMethod == FillMethod::Horizontal) {
            const float w = r.width * f, du = (uv.u1 - uv.u0) * f;
            if (fillOrigin == FillOrigin::Start) {
                r.width = w;
                q.u1 = uv.u0 + du;
            } else {
                // Filling from the right moves the left edge: with width 100 and f 0.3, x advances
                // by 70 and the last 30% of u is kept.
                r.x += r.width - w;
                r.width = w;
                q.u0 = uv.u1 - du;
            }
        } else {
            const float h = r.height * f, dv = (uv.v1 - uv.v0) * f;
            if (fillOrigin == FillOrigin::Start) {  // from the bottom: keep the sprite's bottom
                r.height = h;
                q.v0 = uv.v1 - dv;
            } else {
                r.y += r.height - h;
                r.height = h;
                // Filling from the top keeps the sprite's top, which is the low end of v.
                q.v1 = uv.v0 + dv;
            }
        }
    } else if (preserveAspect && sprite) {
        const Vector2 px = SpritePixels(*sprite);
        if (px.x > 0.0f && px.y > 0.0f && r.width > 0.0f && r.height > 0.0f) {
            // The smaller ratio makes both sides fit. A 50 x 50 sprite in a 200 x 100 rect gets k
            // = 2 and becomes 100 x 100; the pivot shares out the spare 100 units of width.
            const float k = std::min(r.width / px.x, r.height / px.y);
            const float w = px.x * k, h = px.y * k;
            const Vector2 pivot = rt.Pivot();
            r = {r.x + (r.width - w) * pivot.x, r.y + (r.height - h) * pivot.y, w, h};
        }
    }
    ctx.DrawRect(rt, r, tex, q, color);
}

}  // namespace Engine
