// Draws a sprite at its object's transform, in the world.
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
    Vector2 size{1.0f, 1.0f};  // world units, used when Sliced
    bool flipX = false;
    bool flipY = false;

    void Draw(RenderContext& ctx) override;
    [[nodiscard]] Rect ScreenRect(const Camera& camera) const override;
    // World rectangle covered (rotation ignored), for hit tests and dumps.
    [[nodiscard]] Rect WorldBounds() const;
};

}  // namespace Engine
