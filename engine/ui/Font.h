// A TrueType / OpenType face at one pixel size, rasterised by SDL2_ttf (the only file that talks
// to it is the backend, TtfFont.cpp). Works headless: no display is needed.
//   auto font = Font::Get("ComicNeue-Bold", 48);    // assets/fonts/ComicNeue-Bold.otf at 48 px
//   int w = font->Measure("Play");                  // pixels
//   Image glyphs = font->Render("Play");            // white, coverage in alpha
//   if (!font->Provides("Chạm")) ...                 // a face without Vietnamese letters
// Faces are cached per file and size and live as long as someone holds them. A face can stand in
// for another one process-wide (Substitute): a game whose language the default face cannot write
// draws every text in one that can.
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
    // The face a text falls back to when its own face lacks one of its characters: it has the
    // letters of the Latin-script languages, Vietnamese included.
    static constexpr const char* kFallbackName = "Andika-Bold";
    // The fallback face is opened at this fraction of the size asked for: its letters are wider
    // and its lines taller than the default face's, and at this size a text is about as wide in
    // either face (PixelSize() still answers the size asked for).
    static constexpr float kFallbackScale = 0.86f;
    // Its lines are set closer than its own line distance (1.62 em, room for the stacked marks of
    // Vietnamese capitals on every line): at this fraction, 1.3 em, a mark over a capital may
    // reach into the space below the line above, which a short text's lines leave free.
    static constexpr float kFallbackLineSkip = 0.8f;

    virtual ~Font() = default;

    // `name`: a font of the assets' fonts folder without extension (".otf" or ".ttf"), or a path
    // to a font file. pixelSize: the em size in pixels, >= 1. Null (with a log line naming the
    // file) when the font cannot be opened.
    [[nodiscard]] static std::shared_ptr<Font> Get(const std::string& name, int pixelSize);
    // From now on Get(name, ...) opens `with` instead (until the next call for `name`; an empty
    // `with` ends the substitution). Faces already handed out stay as they are. Main thread.
    static void Substitute(const std::string& name, const std::string& with);
    // The face Get(name, ...) opens: `name` itself unless it is substituted.
    [[nodiscard]] static std::string Resolved(const std::string& name);

    [[nodiscard]] virtual int PixelSize() const = 0;
    // Ascent + descent, pixels.
    [[nodiscard]] virtual int Height() const = 0;
    // Recommended distance between baselines, pixels.
    [[nodiscard]] virtual int LineSkip() const = 0;
    // Whether the face has a glyph for every character of a UTF-8 text (line breaks, tabs and
    // other control characters excepted). True for an empty text; false for malformed UTF-8.
    [[nodiscard]] virtual bool Provides(std::string_view utf8) const = 0;
    // Advance width of a UTF-8 line, pixels.
    [[nodiscard]] virtual int Measure(std::string_view utf8) const = 0;
    // One line as RGBA: white glyphs with coverage in alpha, Height() rows high. Empty for an
    // empty string.
    [[nodiscard]] virtual Image Render(std::string_view utf8) const = 0;
};

}  // namespace Engine
