// Textures: CPU pixels (RGBA, or RGB for captures) plus a GPU copy the backend makes on first
// draw and refreshes when the pixels are marked dirty. Loaded from PNG (the art is rasterised
// from SVG at build time into the asset folder's art/, see Assets).
//   auto tex = Texture::Load(path);            // null + log line naming the file on failure
//   auto tex = TextureCache::Get("needle");    // <art dir>/needle.png, loaded once
//   auto tex = Texture::Deferred(1080, 1920);  // size now, pixels later (decoded off the frame)
//   tex->SetPixels(std::move(decoded));        // main thread; draws from the next draw on
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/image/VisibleSpans.h"
#include "engine/math/Math.h"

namespace Engine {

class Texture {
public:
    // Ready: the pixels are there. Pending: a deferred texture still waiting for them (it has its
    // size but draws nothing). StandIn: its own pixels could not be had; it shows stand-in pixels.
    enum class State : uint8_t { Ready, Pending, StandIn };

    explicit Texture(Image pixels) : _pixels(std::move(pixels)), _width(_pixels.width), _height(_pixels.height) {}

    // A texture of a known size (pixels) whose pixels come later through SetPixels; until then it
    // is Pending, takes no pixel memory and draws nothing.
    static std::shared_ptr<Texture> Deferred(int width, int height, int channels = 3, std::string name = {});
    // Main thread. Replaces the pixels (a deferred texture's arrive; its name is kept) and marks
    // the whole texture dirty; `standIn` marks them as a stand-in for pixels that could not be had.
    void SetPixels(Image pixels, bool standIn = false);
    [[nodiscard]] State GetState() const { return _state; }
    [[nodiscard]] bool IsPending() const { return _state == State::Pending; }

    // RGBA; fully transparent pixels take the colour of their visible neighbours, so linear
    // filtering does not pull dark fringes into the edges of the art.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // The same, keeping `scale` (0 < scale < 1) of the pixels on each axis: for art the screen
    // only ever shows smaller than its own size. Width and Height stay the file's.
    static std::shared_ptr<Texture> LoadScaled(const std::string& path, float scale);
    // The same colour treatment for pixels made at run time (RGBA only; others are left alone).
    static void BleedTransparentEdges(Image& rgba);

    // The size the art is laid out and drawn at (its size on the reference frame). Art loaded
    // smaller than that (LoadScaled) holds fewer pixels: PixelWidth/PixelHeight, which are what
    // texel positions are counted in.
    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] int PixelWidth() const { return _pixels.width; }
    [[nodiscard]] int PixelHeight() const { return _pixels.height; }
    // Pixels kept per laid-out pixel on each axis: 1, or less for art loaded scaled.
    [[nodiscard]] float LoadScale() const { return _scale; }
    [[nodiscard]] const std::string& Name() const { return _pixels.name; }
    // Read again from the file first when they were released.
    [[nodiscard]] const Image& Pixels() const {
        if (_released) Restore();
        return _pixels;
    }
    // Writable pixels; call MarkDirty (with the changed area) so the GPU copy is refreshed.
    // Pixels written at run time are no longer the file's: they are never released.
    [[nodiscard]] Image& MutablePixels() {
        if (_released) Restore();
        _source.clear();
        return _pixels;
    }
    // Art loaded from a file (Load) can let go of its CPU pixels once a GPU holds a copy: a window
    // never reads them again, and whoever asks for them later gets them read from the file anew.
    // Width, height and name stay. Does nothing for pixels made at run time.
    void ReleasePixels();
    [[nodiscard]] bool PixelsReleased() const { return _released; }
    // Art whose pixels the game reads (a scratch card's picture) keeps them: ReleasePixels does
    // nothing then.
    void KeepPixels() { _keepPixels = true; }
    [[nodiscard]] const std::string& SourcePath() const { return _source; }
    void MarkDirty(RectInt area);
    void MarkDirty() { MarkDirty({0, 0, PixelWidth(), PixelHeight()}); }
    // Per texel row, the columns holding its visible texels (FindVisibleSpans), kept up to date
    // through MarkDirty and SetPixels; empty for pixels that are not RGBA. Main thread.
    [[nodiscard]] const std::vector<VisibleSpan>& VisibleSpans() const;

    // Bytes this texture holds now: its CPU pixels (none once released) and, once drawn, its GPU
    // copy (the texels, 4 bytes each).
    [[nodiscard]] size_t MemoryBytes() const;

    // The frame (Time::FrameCount) it was last drawn in; RenderContext keeps it. Main thread.
    mutable int64_t lastDrawnFrame = -1;
    // Backend side (a cache of the pixels, so writable through a const texture): its GPU handle
    // and the area changed since the last upload. Dirty with an empty area = the whole texture.
    mutable void* gpuHandle = nullptr;
    mutable void* gpuOwner = nullptr;  // the backend that made gpuHandle
    mutable bool dirty = true;
    mutable RectInt dirtyArea{};

    ~Texture();
    // Backends register how to free their handles when a texture dies.
    static inline void (*releaseGpu)(Texture&) = nullptr;

private:
    void Restore() const;
    mutable Image _pixels;
    int _width = 0, _height = 0;  // laid-out size; the pixels' own unless loaded scaled
    float _scale = 1.0f;          // pixels kept per laid-out pixel (LoadScaled)
    State _state = State::Ready;
    std::string _source;          // the file the pixels came from, if any
    mutable bool _released = false;
    bool _keepPixels = false;
    mutable std::vector<VisibleSpan> _spans;
    mutable int _staleFrom = 0, _staleTo = 1 << 30;  // rows of _spans to find again
};

// Textures by art name, loaded on first use from the art folder (and, for tests, any folder
// added with AddSearchPath). Thread-safe. Art a scene may show later can be preloaded: a few
// worker threads decode the names in order, so the frame that first shows them finds them ready.
// Art that nothing but the cache holds any more (a scene's, after it is gone) is kept within a
// memory budget, the least recently used let go first, so that coming back finds it decoded.
//   TextureCache::Preload({"icons/EY1", "icons/EY2"});   // returns at once
//   TextureCache::SetKeepBudget(12 << 20);               // bytes of art kept that nothing holds
class TextureCache {
public:
    // The texture, decoding it now if nobody has; waits for it while the worker decodes it.
    static std::shared_ptr<Texture> Get(const std::string& name);
    // Queues names not loaded yet for the worker (names already queued keep their place).
    static void Preload(const std::vector<std::string>& names);
    // True once `name` was looked for (found or not).
    [[nodiscard]] static bool IsLoaded(const std::string& name);
    static void AddSearchPath(const std::string& folder);
    // Art whose name starts with `prefix` ("icons/"; "" for all art) is loaded with `scale` of its
    // pixels per axis from now on (a scale of 1 or more loads it whole): art that a small screen
    // shows smaller than its own size. The longest prefix that matches a name decides. Textures
    // loaded already keep theirs, except that art nothing holds any more which is now wanted
    // sharper than it was loaded is let go, to be loaded anew when asked for.
    static void SetLoadScale(const std::string& prefix, float scale);
    // The scale art of this name is loaded at now (1 = whole).
    [[nodiscard]] static float LoadScaleOf(const std::string& name);
    // Art whose name starts with `prefix` keeps its CPU pixels once drawn (Texture::KeepPixels):
    // the game reads them. Textures loaded already are marked too.
    static void KeepPixelsOf(const std::string& prefix);
    static void Put(const std::string& name, std::shared_ptr<Texture> texture);
    static void Clear();
    // Bytes (CPU pixels and GPU copies, MemoryBytes) of art that nothing but the cache holds which
    // the cache keeps; 48 MiB until set. Trim applies it.
    static void SetKeepBudget(size_t bytes);
    // Lets go of the least recently used art that nothing but the cache holds (last drawn, or
    // asked for or preloaded, longest ago) until what is kept that way fits the budget. Asked for
    // again, it loads anew. Art decoded ahead is spared while it waits for its first use (10 s,
    // or until the next scene was built: `sceneChanged`; the preload budget limits it). The
    // render system trims at every change of scene and every 30 draws; Preload trims too.
    static void Trim(bool sceneChanged = false);
    // Bytes of the art the cache holds that nothing else does (what the budget limits).
    [[nodiscard]] static size_t KeptBytes();
    // Bytes of art the workers may hold decoded ahead before anybody asks for it (32 MiB until
    // set): names still queued past it are skipped, and decoded when asked for.
    static void SetPreloadBudget(size_t bytes);
    // Bytes of art decoded ahead that nobody has asked for yet.
    [[nodiscard]] static size_t AheadBytes();
    // Blocks until the workers have gone through every name queued (tests, benchmarks).
    static void WaitForPreloads();
};

}  // namespace Engine
