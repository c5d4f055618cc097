// A text in a UI rect: TrueType through SDL2_ttf, a size in reference pixels, colour, alignment,
// word wrap, an optional shadow and outline, and inline sprites written as `<sprite index=N>`
// (or `<sprite=N>`), drawn from `sprites` at the text's line height in their own colours.
//   auto* t = obj->AddComponent<UiText>();
//   t->fontSize = 64.0f;  t->color = Color::Hex(0xFF4F8B);
//   t->sprites = {heartSprite};
//   t->text = "50 <sprite index=0>";
// The glyphs are rasterised at the screen's scale into a texture kept until the text, font,
// size, wrap width, spacing or alignment change; colour and alpha only tint it (fades are free).
// A text with a character its font lacks is drawn whole in `fallbackFont` when that one has them
// all (one face per text, never a word mixed from two).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// Lines of runs: text, or an inline sprite. Pixels of the font size it was laid out at.
struct TextLayout {
    struct Run {
        std::string text;  // empty for a sprite
        int sprite = -1;   // index into the text's sprites, -1 for text
        float x = 0.0f;    // from the line's left edge
        float width = 0.0f;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0.0f;
    };
    std::vector<Line> lines;
    float width = 0.0f;       // widest line
    float height = 0.0f;      // first line's top to the last line's bottom
    float lineHeight = 0.0f;  // one line's height (ascent + descent)
    float lineStep = 0.0f;    // baseline to baseline
};

class UiText : public Graphic {
public:
    enum class HorizontalAlign : uint8_t { Left, Center, Right };
    enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

    std::string text;
    std::string font = Font::kDefaultName;
    std::string fallbackFont = Font::kFallbackName;  // empty = none
    float fontSize = 48.0f;  // reference pixels (em size)
    HorizontalAlign horizontalAlignment = HorizontalAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool wordWrap = true;    // break lines at spaces to fit the rect's width
    float lineSpacing = 1.0f;  // times the font's line distance
    std::vector<SpritePtr> sprites;  // inline sprites by index
    float outlineWidth = 0.0f;       // reference pixels; 0 = none
    Color outlineColor = Color::Black();
    Vector2 shadowOffset{};          // reference pixels, y up; zero = no shadow
    Color shadowColor = Color::Black().WithAlpha(0.5f);

    void SetText(std::string t) { text = std::move(t); }
    [[nodiscard]] const std::string& Text() const { return text; }

    // Size of the text on one line per explicit line break, reference pixels.
    [[nodiscard]] Vector2 PreferredSize() const;
    // The layout at reference scale for a wrap width (reference pixels; <= 0: no wrap).
    [[nodiscard]] TextLayout Layout(float wrapWidth) const;
    // The layout a draw makes at `pixelsPerReference` screen pixels per reference pixel (glyphs
    // measured at that size, wrapped at the rect's width when wordWrap is on), in reference
    // pixels. What a fit check compares with the rect.
    [[nodiscard]] TextLayout LayoutAt(float pixelsPerReference) const;
    // The face the text is drawn in: `font`, or `fallbackFont` when only that one has all of its
    // characters (after substitution, Font::Resolved).
    [[nodiscard]] std::string FaceName() const;

    void DrawGraphic(UiDrawContext& ctx) override;

    // The glyph texture of the last draw (null before the first or for an empty text).
    [[nodiscard]] const std::shared_ptr<Texture>& GlyphTexture() const { return _texture; }

private:
    struct CacheKey {
        std::string text, font;
        int pixelSize = 0;
        float wrap = 0.0f, lineSpacing = 0.0f;
        HorizontalAlign align = HorizontalAlign::Center;
        std::vector<Vector2> spriteSizes;
        bool operator==(const CacheKey&) const = default;
    };
    [[nodiscard]] std::shared_ptr<Font> FontAt(int pixelSize) const;
    [[nodiscard]] static TextLayout Scaled(TextLayout layout, float k);
    [[nodiscard]] TextLayout LayoutWith(const Font& f, float wrapPixels) const;
    [[nodiscard]] float LineOffset(const TextLayout& layout, const TextLayout::Line& line) const;

    mutable std::shared_ptr<Font> _font;
    mutable std::string _fontName;  // the resolved face of _font
    // The face chosen for a text, font and fallback, kept until one of them changes.
    mutable std::string _faceText, _faceFont, _faceFallback, _faceName;
    mutable bool _faceChosen = false;
    CacheKey _key;
    TextLayout _layout;
    std::shared_ptr<Texture> _texture;
    float _textureScale = 1.0f;
};

}  // namespace Engine
