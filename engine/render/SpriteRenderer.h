// Draws a sprite at its object's transform, in the world: Simple at the sprite's own size, or
// Sliced (9-slice by the sprite's borders) at `size`. The colour tints, its alpha fades.
//   auto* r = obj->AddComponent<SpriteRenderer>();
//   r->sprite = Sprite::Create(TextureCache::Get("foam"));
//   r->color = Color::White().WithAlpha(0.5f);
#pragma once
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteRenderer : public Renderable {
public:
    enum class DrawMode : uint8_t { Simple, Sliced };

    SpritePtr sprite;
    Color color = Color::White();
    DrawMode drawMode = DrawMode::Simple;
    Vector2 size{1.0f, 1.0f};  // local units (world units at scale 1), used when Sliced
    // Mirror the drawing about the object's origin (the pivot); the transform is unchanged.
    bool flipX = false;
    bool flipY = false;

    void Draw(RenderContext& ctx) override;
    [[nodiscard]] Rect ScreenRect(const Camera& camera) const override;
    // The axis-aligned world rectangle around the drawn quad (a rotated sprite's box), for hit
    // tests and dumps. Empty without a sprite.
    [[nodiscard]] Rect WorldBounds() const;
};

}  // namespace Engine
