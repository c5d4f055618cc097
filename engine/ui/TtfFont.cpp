// The SDL2_ttf side of fonts. TTF is initialised lazily on first use and needs no display.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace Engine {
namespace {

// The static initialiser runs once, so a failure is remembered and not retried.
bool EnsureTtf() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error("ui", "TTF_Init failed: ", TTF_GetError());
        return false;
    }();
    return ok;
}

// A name containing a slash is used as a path unchanged. Others are looked up in the fonts folder,
// .otf before .ttf; if neither exists, the .ttf path is still returned so that opening it fails
// with a path to report.
std::string ResolvePath(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const std::filesystem::path dir = std::filesystem::path(Assets::File("fonts"));
    for (const char* ext : {".otf", ".ttf"}) {
        std::filesystem::path p = dir / (name + ext);
        if (std::filesystem::exists(p)) return p.string();
    }
    return (dir / (name + ".ttf")).string();
}

// Owns the TTF_Font handle and closes it on destruction. Copying is disabled because two owners
// would close the same handle twice.
class TtfFont final : public Font {
public:
    // lineSkip: the distance between baselines, pixels.
    TtfFont(TTF_Font* font, int size, int lineSkip) : _font(font), _size(size), _lineSkip(lineSkip) {}
    ~TtfFont() override { TTF_CloseFont(_font); }
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    // The size the caller asked for, which for the fallback face can differ from the size the
    // handle was opened at.
    int PixelSize() const override { return _size; }
    int Height() const override { return TTF_FontHeight(_font); }
    int LineSkip() const override { return _lineSkip; }

    bool Provides(std::string_view utf8) const override {
        std::u32string chars;
        // Malformed UTF-8 counts as not provided.
        if (!Utf8::Decode(utf8, chars)) return false;
        for (char32_t c : chars) {
            if (c < 0x20 || c == 0x7F) continue;  // control characters are never drawn
            if (!TTF_GlyphIsProvided32(_font, static_cast<Uint32>(c))) return false;
        }
        return true;
    }

    int Measure(std::string_view utf8) const override {
        if (utf8.empty()) return 0;
        // SDL_ttf needs a null-terminated string, which a string_view doesn't guarantee.
        const std::string s(utf8);
        int w = 0, h = 0;
        // A failed measurement is reported as zero width, just like empty text.
        if (TTF_SizeUTF8(_font, s.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    Image Render(std::string_view utf8) const override {
        if (utf8.empty()) return {};
        const std::string s(utf8);
        // Blended rendering puts the antialiased coverage in alpha over plain white.
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(_font, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) {
            Log::Warning("ui", "text could not be rendered: ", TTF_GetError());
            return {};
        }
        // RGBA32 means the bytes R, G, B, A in memory order on either endianness, matching the
        // four-channel image filled below.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (!rgba) return {};
        Image out(rgba->w, rgba->h, 4);
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            // The surface's pitch may exceed width * 4, so rows are copied one at a time without
            // their padding.
            const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            std::copy(src, src + static_cast<size_t>(rgba->w) * 4, out.Row(y));
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        return out;
    }

private:
    TTF_Font* _font;
    int _size;
    int _lineSkip;
};

std::map<std::string, std::string>& Substitutes() {
    static std::map<std::string, std::string> substitutes;
    return substitutes;
}

}  // namespace

// An empty or identical replacement removes the entry. Fonts already handed out stay as they are;
// the change shows in later lookups.
void Font::Substitute(const std::string& name, const std::string& with) {
    if (with.empty() || with == name) Substitutes().erase(name);
    else Substitutes()[name] = with;
}

// Follows one substitution only: with A mapped to B and B to C, asking for A gives B.
std::string Font::Resolved(const std::string& name) {
    const std::string& asked = name.empty() ? std::string(kDefaultName) : name;
    auto it = Substitutes().find(asked);
    return it == Substitutes().end() ? asked : it->second;
}

// Returns a shared font, or null when SDL_ttf or the file can't be opened. The cache holds weak
// references, so a font closes once its last user releases it.
std::shared_ptr<Font> Font::Get(const std::string& name, int pixelSize) {
    static std::map<std::pair<std::string, int>, std::weak_ptr<Font>> cache;
    static std::map<std::string, bool> reported;
    if (!EnsureTtf()) return nullptr;
    pixelSize = std::max(1, pixelSize);
    const std::string face = Resolved(name);
    const std::string path = ResolvePath(face);
    // Keyed by resolved path and requested size, so different names leading to one file share a
    // font.
    auto key = std::make_pair(path, pixelSize);
    if (auto it = cache.find(key); it != cache.end()) {
        // An expired entry falls through, and the reopened font replaces it under the same key.
        if (auto f = it->second.lock()) return f;
    }
    // Compared after substitution, so a name redirected to the fallback face gets its scaling too.
    const int openSize = face == kFallbackName
                             ? std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) * kFallbackScale)))
                             : pixelSize;
    TTF_Font* font = TTF_OpenFont(path.c_str(), openSize);
    if (!font) {
        // Logs each failing path once, though later calls still try to open it.
        if (!reported[path]) Log::Error("ui", "font not found or unreadable: ", path, " (", TTF_GetError(), ")");
        reported[path] = true;
        return nullptr;
    }
    const int lineSkip = face == kFallbackName
                             ? std::max(1, static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(font)) * kFallbackLineSkip)))
                             : TTF_FontLineSkip(font);
    auto f = std::make_shared<TtfFont>(font, pixelSize, lineSkip);
    // Drops only entries whose font is gone; fonts in use stay, so the map can grow beyond 64.
    if (cache.size() > 64) std::erase_if(cache, [](const auto& e) { return e.second.expired(); });
    cache[key] = f;
    return f;
}

}  // namespace Engine
