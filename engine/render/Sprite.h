// A sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale.
//   auto s = Sprite::Create(TextureCache::Get("heart"));     // whole texture, pivot centre
//   float w = s->WorldSize().x;                               // texture px / pixelsPerUnit
#pragma once
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

struct SpriteDef {
    RectInt rect{};                    // pixels of the texture, origin top-left; empty = whole texture
    Vector2 pivot{0.5f, 0.5f};         // 0..1 from the bottom-left of the rect
    float pixelsPerUnit = 100.0f;
    // 9-slice borders in pixels (left, bottom, right, top) for sliced drawing.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    std::string name{};                // defaults to the texture's name
};

class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, SpriteDef def = {});

    [[nodiscard]] const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    [[nodiscard]] const RectInt& Rect() const { return _def.rect; }
    [[nodiscard]] Vector2 Pivot() const { return _def.pivot; }
    [[nodiscard]] float PixelsPerUnit() const { return _def.pixelsPerUnit; }
    [[nodiscard]] const std::string& Name() const { return _def.name; }
    [[nodiscard]] const SpriteDef& Def() const { return _def; }
    // The rect's size in world units (pixels / pixelsPerUnit).
    [[nodiscard]] Vector2 WorldSize() const {
        return {float(_def.rect.width) / _def.pixelsPerUnit, float(_def.rect.height) / _def.pixelsPerUnit};
    }
    // Pixel size of the rect (the "native size" of UI images).
    [[nodiscard]] Vector2 PixelSize() const { return {float(_def.rect.width), float(_def.rect.height)}; }

private:
    std::shared_ptr<Texture> _texture;
    SpriteDef _def;
};

using SpritePtr = std::shared_ptr<Sprite>;

// 9-slice borders in drawing units (left, right, bottom, top). Fit shrinks a pair of borders
// together when they are wider (or taller) than the drawn size, so corners never overlap.
struct SliceBorders {
    float left = 0, right = 0, bottom = 0, top = 0;

    [[nodiscard]] SliceBorders Fit(float width, float height) const {
        SliceBorders b = *this;
        if (b.left + b.right > width && b.left + b.right > 0.0f) {
            const float k = width / (b.left + b.right);
            b.left *= k;
            b.right *= k;
        }
        if (b.bottom + b.top > height && b.bottom + b.top > 0.0f) {
            const float k = height / (b.bottom + b.top);
            b.bottom *= k;
            b.top *= k;
        }
        return b;
    }
};

}  // namespace Engine
