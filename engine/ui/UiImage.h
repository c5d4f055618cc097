// A sprite drawn in a UI rect, tinted by its colour: whole (Simple), 9-sliced (Sliced, by the
// sprite's borders) or partly filled (Filled, horizontally or vertically by fillAmount). Without
// a sprite it draws a flat colour.
//   auto* img = obj->AddComponent<UiImage>();
//   img->sprite = Sprite::Create(TextureCache::Get("heart"));
//   img->SetNativeSize();                 // the art's pixel size on the 1080-wide frame
//   img->type = UiImage::Type::Filled; img->fillAmount = 0.3f;
// One sprite pixel is one reference pixel (the art is rasterised at its reference size).
#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class UiImage : public Graphic {
public:
    enum class Type : uint8_t { Simple, Sliced, Filled };
    enum class FillMethod : uint8_t { Horizontal, Vertical };
    enum class FillOrigin : uint8_t { Start, End };  // left / bottom, right / top

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1.0f;      // 0..1
    bool preserveAspect = false;  // Simple: fit the sprite's aspect inside the rect
    bool fillCenter = true;       // Sliced: draw the middle cell

    // Sizes the rect to the sprite's pixel size (keeps the anchors).
    void SetNativeSize();

    void DrawGraphic(UiDrawContext& ctx) override;
    [[nodiscard]] std::string SpriteName() const override { return sprite ? sprite->Name() : std::string{}; }
};

}  // namespace Engine
