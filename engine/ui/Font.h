// A TrueType / OpenType face at one pixel size, rasterised by SDL2_ttf (the only file that talks
// to it is the backend, TtfFont.cpp). Works headless: no display is needed.
//   auto font = Font::Get("ComicNeue-Bold", 48);    // assets/fonts/ComicNeue-Bold.otf at 48 px
//   int w = font->Measure("Play");                  // pixels
//   Image glyphs = font->Render("Play");            // white, coverage in alpha
// Faces are cached per file and size and live as long as someone holds them.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/image/Image.h"

namespace Engine {

class Font {
public:
    // The face shipped with the game.
    static constexpr const char* kDefaultName = "ComicNeue-Bold";

    virtual ~Font() = default;

    // `name`: a font of the assets' fonts folder without extension (".otf" or ".ttf"), or a path
    // to a font file. pixelSize: the em size in pixels, >= 1. Null (with a log line naming the
    // file) when the font cannot be opened.
    [[nodiscard]] static std::shared_ptr<Font> Get(const std::string& name, int pixelSize);

    [[nodiscard]] virtual int PixelSize() const = 0;
    // Ascent + descent, pixels.
    [[nodiscard]] virtual int Height() const = 0;
    // Recommended distance between baselines, pixels.
    [[nodiscard]] virtual int LineSkip() const = 0;
    // Advance width of a UTF-8 line, pixels.
    [[nodiscard]] virtual int Measure(std::string_view utf8) const = 0;
    // One line as RGBA: white glyphs with coverage in alpha, Height() rows high. Empty for an
    // empty string.
    [[nodiscard]] virtual Image Render(std::string_view utf8) const = 0;
};

}  // namespace Engine
