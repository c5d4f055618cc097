// The SDL2 renderer backends: the software renderer into an XRGB8888 surface (headless), and a
// window's renderer (accelerated, or software into the window surface). Quads go through
// SDL_RenderGeometry, batched while the texture stays the same.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/image/Resample.h"
#include "engine/loop/WorkQueue.h"
#include "engine/log/Log.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareQuad.h"

namespace Engine {
namespace {

class SdlRenderBackend;

// Live backends and the textures they uploaded, under one lock: a texture may die on any thread.
std::mutex& GpuMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<SdlRenderBackend*>& LiveBackends() {
    static std::vector<SdlRenderBackend*> backends;
    return backends;
}

// A texture area drawn at another size: the texture, its source rectangle, the drawn size.
struct ScaledKey {
    const Texture* texture = nullptr;
    int sx = 0, sy = 0, sw = 0, sh = 0, dw = 0, dh = 0;
    bool operator==(const ScaledKey&) const = default;
};
struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const {
        size_t h = std::hash<const void*>()(k.texture);
        for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh}) h = h * 1000003u ^ static_cast<size_t>(v);
        return h;
    }
};
// The pixels of a scaled copy, made on the scaling worker.
struct ScaledJob {
    std::mutex mutex;
    std::condition_variable done;
    bool ready = false;
    Image pixels;
};
// A copy of a texture area made at the size it is drawn; null until the size has held for two
// draws in a row (sizes that animate keep the scaled path instead of making a copy per frame).
// It is made off the frame and used from a fixed draw on (waited for then if need be), so which
// frames show it never depends on how fast the worker was.
struct ScaledCopy {
    SDL_Texture* handle = nullptr;  // drawing into a surface: made only for what SDL blits (flips)
    Image pixels;                   // drawing into a surface: the copy's RGBA texels, blitted by us
    bool opaque = false;            // every texel of `pixels` opaque
    bool ready = false;             // made: `handle` or `pixels` hold it
    int64_t lastDraw = 0;  // the backend's draw count when last used
    int64_t useFrom = 0;   // the draw the copy is first used in
    std::shared_ptr<ScaledJob> job;  // while the worker makes it
};

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void ReleaseGpu(Texture& t);

class SdlRenderBackend final : public RenderBackend {
public:
    // `surface`: the headless frame (owned), or with `window` the window's own surface, drawn in
    // software and shown with SDL_UpdateWindowSurface (not owned: it changes when the window does).
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window)
        : _renderer(renderer), _surface(surface), _window(window), _thread(std::this_thread::get_id()),
          _windowSurface(window && surface) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) _name = info.name;
        _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        NoteSurface();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        RefreshSize();
        std::lock_guard lock(GpuMutex());
        LiveBackends().push_back(this);
        Texture::releaseGpu = &ReleaseGpu;
    }

    ~SdlRenderBackend() override {
        {
            std::lock_guard lock(GpuMutex());
            std::erase(LiveBackends(), this);
            ForgetTexturesLocked();
        }
        SDL_DestroyRenderer(_renderer);
        if (_surface && !_windowSurface) SDL_FreeSurface(_surface);
    }

    void BeginFrame(Color clear) override {
        if (_windowSurface) FollowWindowSurface();
        ++_draws;
        {
            std::lock_guard lock(GpuMutex());
            DestroyPendingLocked();
            if (_draws % kScaledSweep == 0) DropUnusedScaledLocked();
        }
        _batchTexture = nullptr;  // the last frame's quads went at Present
        RefreshSize();
        _vertices.clear();
        _indices.clear();
        SDL_RenderSetClipRect(_renderer, nullptr);
        _clip = {};
        _drawCalls = 0;
        _callKey = nullptr;
        _callClipped = false;
        SDL_SetRenderDrawColor(_renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
        SDL_RenderClear(_renderer);
    }

    void DrawQuad(const Texture* texture, const std::array<Vertex, 4>& quad) override {
        // Small art from files shares atlas pages (on a GPU, drawn from them).
        const std::optional<AtlasPacker::Place> place = texture ? AtlasPlace(*texture) : std::nullopt;
        // A GPU batches quads while the texture and the clip stay the same.
        const void* key = place ? static_cast<const void*>(&_pageKeys[static_cast<size_t>(place->page)]) : texture;
        if (_drawCalls == 0 || key != _callKey || _callClipped) {
            ++_drawCalls;
            _callKey = key;
            _callClipped = false;
        }
        if (_software && DrawAsRect(texture, quad)) return;
        if (_surface && DrawOnSurface(texture, quad)) return;
        SDL_Texture* sdlTexture = nullptr;
        RectInt area{};  // the texture's texels on its page
        if (place && !_software) {
            sdlTexture = _pageTextures[static_cast<size_t>(place->page)];
            area = place->area;
        } else if (texture) {
            sdlTexture = Upload(*texture);
            if (!sdlTexture) return;  // could not be uploaded (logged once)
        }
        if (sdlTexture != _batchTexture) {
            Flush();
            _batchTexture = sdlTexture;
        }
        const int base = static_cast<int>(_vertices.size());
        const float page = static_cast<float>(kAtlas.pageSize);
        for (const Vertex& v : quad) {
            SDL_FPoint uv{v.uv.x, v.uv.y};
            if (area.width > 0) {
                uv = {(float(area.x) + std::clamp(uv.x, 0.0f, 1.0f) * float(area.width)) / page,
                      (float(area.y) + std::clamp(uv.y, 0.0f, 1.0f) * float(area.height)) / page};
            }
            _vertices.push_back({{v.screen.x, v.screen.y},
                                 {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                                 uv});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
    }

    void SetClip(RectInt r) override {
        Flush();
        _callClipped = true;
        _clip = r;
        if (r.width <= 0 || r.height <= 0) {
            SDL_RenderSetClipRect(_renderer, nullptr);
        } else {
            const SDL_Rect rect{r.x, r.y, r.width, r.height};
            SDL_RenderSetClipRect(_renderer, &rect);
        }
    }

    bool ReadPixels(Image& out, RectInt area) override {
        Flush();
        SDL_RenderFlush(_renderer);
        const int tw = _surface ? _surface->w : _width, th = _surface ? _surface->h : _height;
        if (area.width <= 0 || area.height <= 0) area = {0, 0, tw, th};
        area.x = std::clamp(area.x, 0, tw);
        area.y = std::clamp(area.y, 0, th);
        const int w = std::min(area.width, tw - area.x), h = std::min(area.height, th - area.y);
        if (w <= 0 || h <= 0) return false;
        if (out.width != w || out.height != h || out.channels != 3 || !out.IsValid()) {
            std::string name = std::move(out.name);
            out = Image(w, h, 3, std::move(name));
        }
        if (!_surface) {
            const SDL_Rect rect{area.x, area.y, w, h};
            if (SDL_RenderReadPixels(_renderer, &rect, SDL_PIXELFORMAT_RGB24, out.pixels.data(), w * 3) != 0) {
                Log::Error("render", "reading the frame failed: ", SDL_GetError());
                return false;
            }
            return true;
        }
        // XRGB8888 in memory (little endian): B, G, R, X.
        const bool lock = SDL_MUSTLOCK(_surface);
        if (lock) SDL_LockSurface(_surface);
        for (int y = 0; y < h; ++y) {
            const auto* src = static_cast<const uint32_t*>(_surface->pixels) +
                              static_cast<size_t>(y + area.y) * static_cast<size_t>(_surface->pitch / 4) +
                              static_cast<size_t>(area.x);
            uint8_t* dst = out.Row(y);
            for (int x = 0; x < w; ++x) {
                const uint32_t p = src[x];
                dst[0] = static_cast<uint8_t>(p >> 16);
                dst[1] = static_cast<uint8_t>(p >> 8);
                dst[2] = static_cast<uint8_t>(p);
                dst += 3;
            }
        }
        if (lock) SDL_UnlockSurface(_surface);
        return true;
    }

    void Present() override {
        Flush();
        if (_window && !_surface) {
            SDL_RenderPresent(_renderer);
        } else {
            SDL_RenderFlush(_renderer);
            if (_windowSurface) SDL_UpdateWindowSurface(_window);
        }
    }

    [[nodiscard]] int Width() const override { return _width; }
    [[nodiscard]] int Height() const override { return _height; }
    [[nodiscard]] const char* Name() const override { return _name.c_str(); }
    [[nodiscard]] int DrawCalls() const override { return _drawCalls; }

    // A texture this backend uploaded is going away (its destructor, or another backend takes it).
    void ReleaseLocked(Texture& t) {
        _atlas.Remove(&t);
        if (_atlased.erase(&t)) {
            // Its texels on a page are free again; the page itself stays.
            _uploaded.erase(&t);
            t.gpuHandle = nullptr;
            t.gpuOwner = nullptr;
            t.dirty = true;
            t.dirtyArea = {};
            return;
        }
        auto* handle = static_cast<SDL_Texture*>(t.gpuHandle);
        _uploaded.erase(&t);
        DropScaledLocked(t);
        _changing.erase(&t);
        t.gpuHandle = nullptr;
        t.gpuOwner = nullptr;
        t.dirty = true;
        t.dirtyArea = {};
        if (handle) DestroyHandleLocked(handle);
    }

private:
    // Where small art from a file lies on the atlas pages, placed at its first draw (on a GPU its
    // pixels go there then); nullopt for other art, which keeps a texture of its own. Art whose
    // pixels change later leaves its page. A piece is only ever placed for art this backend holds
    // a copy of (its page's, or in software its own texture): the texture's death or release
    // (ReleaseLocked) is what frees the piece, so no piece outlives its texture.
    std::optional<AtlasPacker::Place> AtlasPlace(const Texture& t) {
        const bool fits = !t.SourcePath().empty() && t.PixelWidth() <= kAtlas.maxSide && t.PixelHeight() <= kAtlas.maxSide;
        // In software the piece only names the draw call; the texture is drawn from its own copy,
        // made here at the latest (a draw that covers no pixel would not make it).
        if (_software && fits && !(t.gpuHandle && t.gpuOwner == this) && !Upload(t)) return std::nullopt;
        std::lock_guard lock(GpuMutex());
        std::optional<AtlasPacker::Place> place = _atlas.Find(&t);
        if (place && (!fits || (_atlased.count(&t) && t.dirty))) {
            ReleaseLocked(const_cast<Texture&>(t));
            return std::nullopt;
        }
        if (place || !fits || _changing.count(&t)) return place;
        if (_software) {
            // Its size is enough (its CPU pixels may have gone with the upload).
            if (!t.gpuHandle || t.gpuOwner != this) return std::nullopt;
            return _atlas.Add(&t, t.PixelWidth(), t.PixelHeight());
        }
        if (t.gpuHandle) return std::nullopt;  // has a texture of its own already
        const Image& pixels = t.Pixels();
        if (!pixels.IsValid()) return std::nullopt;
        place = _atlas.Add(&t, pixels.width, pixels.height);
        if (!place) return place;
        SDL_Texture* page = PageTexture(place->page);
        if (!page) {
            _atlas.Remove(&t);
            return std::nullopt;
        }
        // The pixels with a border of their own edge texels, so filtering never reaches a neighbour.
        const RectInt a = place->area;
        Image padded(a.width + 2, a.height + 2, 4);
        for (int y = 0; y < padded.height; ++y) {
            const int sy = std::clamp(y - 1, 0, pixels.height - 1);
            for (int x = 0; x < padded.width; ++x) {
                const int sx = std::clamp(x - 1, 0, pixels.width - 1);
                const uint8_t* s = pixels.At(sx, sy);
                uint8_t* d = padded.At(x, y);
                d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = pixels.channels == 4 ? s[3] : 255;
            }
        }
        if (page == _batchTexture) Flush();
        const SDL_Rect rect{a.x - 1, a.y - 1, padded.width, padded.height};
        SDL_UpdateTexture(page, &rect, padded.pixels.data(), static_cast<int>(padded.Stride()));
        t.gpuHandle = page;
        t.gpuOwner = this;
        t.dirty = false;
        t.dirtyArea = {};
        _uploaded.insert(const_cast<Texture*>(&t));
        _atlased.insert(&t);
        const_cast<Texture&>(t).ReleasePixels();  // the page holds them now
        return place;
    }

    // Atlas page `index`, made (clear) when first needed. Under GpuMutex.
    SDL_Texture* PageTexture(int index) {
        const auto at = static_cast<size_t>(index);
        if (at >= _pageTextures.size()) _pageTextures.resize(at + 1, nullptr);
        if (!_pageTextures[at]) {
            SDL_Texture* page = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kAtlas.pageSize,
                                                  kAtlas.pageSize);
            if (!page) return nullptr;
            SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
            const std::vector<uint8_t> clear(static_cast<size_t>(kAtlas.pageSize) * kAtlas.pageSize * 4, 0);
            SDL_UpdateTexture(page, nullptr, clear.data(), kAtlas.pageSize * 4);
            _pageTextures[at] = page;
        }
        return _pageTextures[at];
    }

    // SDL's software renderer draws textured triangles pixel by pixel, 10-20x slower than a
    // rectangle copy: quads that are upright rectangles with one colour go through the copy.
    bool DrawAsRect(const Texture* texture, const std::array<Vertex, 4>& q) {
        constexpr float kEps = 1e-3f;
        if (!(q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color)) return false;
        if (std::abs(q[0].screen.y - q[1].screen.y) > kEps || std::abs(q[2].screen.y - q[3].screen.y) > kEps ||
            std::abs(q[0].screen.x - q[3].screen.x) > kEps || std::abs(q[1].screen.x - q[2].screen.x) > kEps) {
            return false;
        }
        const Color& c = q[0].color;
        // Edges on whole pixels, each rounded on its own (a pixel belongs to the rect whose area
        // holds its centre, a centre on an edge to the rect after it, as in our own quad loop):
        // rects that share an edge meet exactly, whichever path draws each of them, where a
        // rounded position plus a rounded width could leave a pixel of gap between them.
        auto edge = [](float v) { return std::ceil(v - 0.5f); };
        const float x0 = edge(std::min(q[0].screen.x, q[1].screen.x)), x1 = edge(std::max(q[0].screen.x, q[1].screen.x));
        const float y0 = edge(std::min(q[0].screen.y, q[3].screen.y)), y1 = edge(std::max(q[0].screen.y, q[3].screen.y));
        if (x1 <= x0 || y1 <= y0) return true;  // covers no pixel centre
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (!texture) {
            Flush();
            SDL_SetRenderDrawColor(_renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
            SDL_RenderFillRectF(_renderer, &dst);
            return true;
        }
        // The copy takes whole texels: sub-texel texture coordinates stay on the triangle path.
        const float tw = float(texture->PixelWidth()), th = float(texture->PixelHeight());
        const float sx = std::min(q[0].uv.x, q[1].uv.x) * tw, sw = std::abs(q[1].uv.x - q[0].uv.x) * tw;
        const float sy = std::min(q[0].uv.y, q[3].uv.y) * th, sh = std::abs(q[0].uv.y - q[3].uv.y) * th;
        auto whole = [](float v) { return std::abs(v - std::round(v)) < 1e-2f; };
        if (!whole(sx) || !whole(sy) || !whole(sw) || !whole(sh) || sw < 0.5f || sh < 0.5f) return false;
        // Pixels changed after their first upload (a scratch card, a capture): no scaled copies.
        if (texture->dirty && texture->gpuHandle) {
            std::lock_guard lock(GpuMutex());
            DropScaledLocked(*texture);
            _changing.insert(texture);
        }
        SDL_Texture* handle = Upload(*texture);
        if (!handle) return true;  // could not be uploaded (logged once)
        Flush();  // earlier quads first
        SDL_Rect src{int(std::lround(sx)), int(std::lround(sy)), int(std::lround(sw)), int(std::lround(sh))};
        const int dw = static_cast<int>(std::lround(dst.w)), dh = static_cast<int>(std::lround(dst.h));
        bool opaqueArt = SDL_GetTextureUserData(handle) != nullptr;
        const Image* copied = nullptr;  // a scaled copy's texels, B, G, R, A
        ScaledCopy* copy = nullptr;
        if ((dw != src.w || dh != src.h) && dw > 0 && dh > 0) {
            // SDL scales blended copies per pixel (and through a whole temporary surface when the
            // copy sticks out of the frame): a copy at the drawn size is blitted instead, and
            // until there is one our own loop samples the art.
            if ((copy = ScaledFor(*texture, src, dw, dh))) {
                handle = copy->handle;
                src = {0, 0, dw, dh};
                opaqueArt = handle ? SDL_GetTextureUserData(handle) != nullptr : copy->opaque;
                copied = &copy->pixels;
            } else if (_surface) {
                return false;
            }
        }
        // Opaque pixels at full alpha are copied: blending them would give the same frame.
        const bool opaque = opaqueArt && ToByte(c.a) == 255;
        // Mirrored corners (flips) in either the screen or the texture coordinates.
        const bool flipX = (q[1].screen.x < q[0].screen.x) != (q[1].uv.x < q[0].uv.x);
        const bool flipY = (q[3].screen.y > q[0].screen.y) != (q[3].uv.y > q[0].uv.y);
        // Into a surface, upright copies at their size are blitted by our own loop, with SDL's
        // arithmetic: the same frame, large areas by several threads.
        if (_surface && !flipX && !flipY && src.w == dw && src.h == dh &&
            BlitOnSurface(copied, copied ? nullptr : handle, src,
                          {static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y))}, opaque,
                          {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)})) {
            return true;
        }
        if (!handle && copy) handle = ScaledTexture(*copy, dw, dh);
        if (!handle) return true;  // could not be made (logged once)
        SDL_SetTextureColorMod(handle, ToByte(c.r), ToByte(c.g), ToByte(c.b));
        SDL_SetTextureAlphaMod(handle, ToByte(c.a));
        SDL_SetTextureBlendMode(handle, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (flipX || flipY) {
            const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyExF(_renderer, handle, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        } else if (src.w == dw && src.h == dh) {
            // Whole pixels: the unscaled blit.
            const SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), dw, dh};
            SDL_RenderCopy(_renderer, handle, &src, &at);
        } else {
            SDL_RenderCopyF(_renderer, handle, &src, &dst);
        }
        return true;
    }

    // Rotated or sheared art into the headless frame: SDL's triangles sample and blend pixel by
    // pixel through a general path; parallelograms are drawn here, straight into the surface.
    bool DrawOnSurface(const Texture* texture, const std::array<Vertex, 4>& quad) {
        // The texels are read where the software renderer keeps them (the CPU copy may be gone).
        SDL_Texture* handle = texture ? Upload(*texture) : nullptr;
        if (texture && !handle) return false;
        Flush();
        SDL_RenderFlush(_renderer);  // what SDL has queued lands first
        TexelView texels;
        if (handle) {
            void* data = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(handle, nullptr, &data, &pitch) != 0) return false;
            texels = {.texels = static_cast<const uint32_t*>(data), .width = texture->PixelWidth(),
                      .height = texture->PixelHeight(), .pitch = pitch / 4, .bgra = true};
        }
        const bool lock = SDL_MUSTLOCK(_surface);
        if (lock && SDL_LockSurface(_surface) != 0) {
            if (handle) SDL_UnlockTexture(handle);
            return false;
        }
        const FramePixels frame = SurfaceFrame();
        const bool drawn = texture ? DrawSoftwareQuad(frame, &texels, quad, &texture->VisibleSpans())
                                   : DrawSoftwareQuad(frame, nullptr, quad);
        if (lock) SDL_UnlockSurface(_surface);
        if (handle) SDL_UnlockTexture(handle);
        return drawn;
    }

    // The copy of `src` of `t` at dw x dh: asked of the scaling worker on the second draw in a
    // row at that size, used from kScaledDelay draws later (more for a large one); null before then, or when the
    // texture's pixels keep changing.
    ScaledCopy* ScaledFor(const Texture& t, const SDL_Rect& src, int dw, int dh) {
        // Quads are cut to the frame first (with a few texels to spare): a copy much larger than
        // the frame is art magnified many times (a flash), not worth its memory.
        if (static_cast<int64_t>(dw) * dh > static_cast<int64_t>(_width + kScaledSpare) * (_height + kScaledSpare)) return nullptr;
        const ScaledKey key{&t, src.x, src.y, src.w, src.h, dw, dh};
        std::shared_ptr<ScaledJob> job;
        {
            std::lock_guard lock(GpuMutex());
            if (_changing.count(&t)) return nullptr;
            auto [it, made] = _scaled.try_emplace(key);
            ScaledCopy& copy = it->second;
            const bool steady = !made && copy.lastDraw == _draws - 1;
            copy.lastDraw = _draws;
            if (copy.ready || !steady) return copy.ready ? &copy : nullptr;
            if (!copy.job) {
                // The area's pixels go to the worker as a copy (the texture may change or die),
                // B, G, R, A as the software renderer holds them; the copy is made in that order.
                auto* from = static_cast<SDL_Texture*>(t.gpuHandle);
                void* data = nullptr;
                int pitch = 0;
                if (!from || SDL_LockTexture(from, nullptr, &data, &pitch) != 0) return nullptr;
                Image area(src.w, src.h, 4);
                for (int y = 0; y < src.h; ++y) {
                    const auto* row = static_cast<const uint8_t*>(data) + static_cast<size_t>(src.y + y) * static_cast<size_t>(pitch);
                    std::copy_n(row + static_cast<size_t>(src.x) * 4, area.Stride(), area.Row(y));
                }
                SDL_UnlockTexture(from);
                copy.job = std::make_shared<ScaledJob>();
                // The worker makes copies one after another, a large one taking longer: each is
                // due once those asked for before it and its own pixels have had their draws, so
                // that no frame waits for it (counted in draws: the same frames every run).
                _scalerBusyUntil = std::max(_scalerBusyUntil, _draws) + static_cast<int64_t>(dw) * dh / kScaledPixelsPerDraw;
                copy.useFrom = std::max(_draws + kScaledDelay, _scalerBusyUntil + 1);
                _scaler.Post([job = copy.job, area = std::move(area), dw, dh] {
                    Image scaled = Resample(area, {0, 0, area.width, area.height}, dw, dh);
                    std::lock_guard done(job->mutex);
                    job->pixels = std::move(scaled);
                    job->ready = true;
                    job->done.notify_all();
                });
                return nullptr;
            }
            if (_draws < copy.useFrom) return nullptr;
            job = copy.job;
        }
        {
            std::unique_lock wait(job->mutex);
            job->done.wait(wait, [&] { return job->ready; });
        }
        // Into a surface our own blit draws from the texels (SDL's texture made only if needed);
        // else SDL's texture holds them.
        SDL_Texture* handle = nullptr;
        Image pixels;
        bool opaque = false;
        if (!job->pixels.Empty()) {
            if (_surface) {
                pixels = std::move(job->pixels);
                opaque = Opaque(pixels);
            } else {
                handle = MakeTexture(job->pixels, dw, dh);
            }
        }
        std::lock_guard lock(GpuMutex());
        auto it = _scaled.find(key);
        if (it == _scaled.end()) {  // the texture went meanwhile
            if (handle) SDL_DestroyTexture(handle);
            return nullptr;
        }
        ScaledCopy& copy = it->second;
        copy.job.reset();
        copy.handle = handle;
        copy.pixels = std::move(pixels);
        copy.opaque = opaque;
        copy.ready = handle || !copy.pixels.Empty();
        return copy.ready ? &copy : nullptr;
    }

    // SDL's texture of a scaled copy's pixels (flips go through SDL), made once.
    SDL_Texture* ScaledTexture(ScaledCopy& copy, int dw, int dh) {
        if (!copy.handle && !copy.pixels.Empty()) copy.handle = MakeTexture(copy.pixels, dw, dh);
        return copy.handle;
    }

    // An SDL texture of B, G, R, A pixels (a scaled copy's), marked opaque when every one is.
    SDL_Texture* MakeTexture(const Image& pixels, int w, int h) {
        SDL_Texture* handle = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (handle) {
            SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
            SDL_UpdateTexture(handle, nullptr, pixels.pixels.data(), static_cast<int>(pixels.Stride()));
            SDL_SetTextureUserData(handle, Opaque(pixels) ? handle : nullptr);
        }
        return handle;
    }

    // An upright copy at its size into the surface, as SDL would blit it (see BlitSoftware), from
    // `pixels` (B, G, R, A) or else from the software renderer's own texels of `handle`; false
    // when it is a case left to SDL.
    bool BlitOnSurface(const Image* pixels, SDL_Texture* handle, const SDL_Rect& src, std::array<int, 2> at, bool opaque,
                       std::array<uint8_t, 4> tint) {
        const BlitMode mode = opaque ? BlitMode::Copy : BlitMode::Blend;
        if (mode == BlitMode::Copy && !(tint[0] == 255 && tint[1] == 255 && tint[2] == 255)) return false;
        TexelView view;
        if (pixels) {
            if (!pixels->IsValid() || pixels->channels != 4) return false;
            view = {.texels = reinterpret_cast<const uint32_t*>(pixels->pixels.data()),
                    .width = pixels->width,
                    .height = pixels->height,
                    .pitch = pixels->width,
                    .bgra = true};
        }
        Flush();
        SDL_RenderFlush(_renderer);  // what SDL has queued lands first
        if (!pixels) {
            void* data = nullptr;
            int pitch = 0, w = 0, h = 0;
            Uint32 format = 0;
            if (!handle || SDL_QueryTexture(handle, &format, nullptr, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
                SDL_LockTexture(handle, nullptr, &data, &pitch) != 0) {
                return false;
            }
            view = {.texels = static_cast<const uint32_t*>(data), .width = w, .height = h, .pitch = pitch / 4, .bgra = true};
        }
        const bool lock = SDL_MUSTLOCK(_surface);
        bool drawn = false;
        if (!lock || SDL_LockSurface(_surface) == 0) {
            drawn = BlitSoftware(SurfaceFrame(), view, {src.x, src.y, src.w, src.h, at[0], at[1]}, mode, tint);
            if (lock) SDL_UnlockSurface(_surface);
        }
        if (!pixels) SDL_UnlockTexture(handle);
        return drawn;
    }

    // The surface's pixels and the area drawn: the clip within the surface.
    FramePixels SurfaceFrame() const {
        RectInt clip{0, 0, _surface->w, _surface->h};
        if (_clip.width > 0 && _clip.height > 0) {
            const int x0 = std::max(_clip.x, 0), y0 = std::max(_clip.y, 0);
            const int x1 = std::min(_clip.x + _clip.width, _surface->w), y1 = std::min(_clip.y + _clip.height, _surface->h);
            clip = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
        }
        return {.pixels = static_cast<uint32_t*>(_surface->pixels),
                .pitch = _surface->pitch / 4,
                .width = _surface->w,
                .height = _surface->h,
                .clip = clip};
    }

    void DropScaledLocked(const Texture& t) {
        for (auto it = _scaled.begin(); it != _scaled.end();) {
            if (it->first.texture != &t) {
                ++it;
                continue;
            }
            if (it->second.handle) DestroyHandleLocked(it->second.handle);
            it = _scaled.erase(it);
        }
    }

    // Copies no draw has used for a while (art of a closed list, a finished animation) go.
    void DropUnusedScaledLocked() {
        for (auto it = _scaled.begin(); it != _scaled.end();) {
            if (_draws - it->second.lastDraw <= kScaledKeep) {
                ++it;
                continue;
            }
            if (it->second.handle) DestroyHandleLocked(it->second.handle);
            it = _scaled.erase(it);
        }
    }

    // SDL objects, and the quads queued for them, belong to the thread that drives the renderer:
    // a texture that dies on another thread (a photo a save still held) has its handle destroyed
    // at the next frame's start, once nothing queued can draw from it.
    void DestroyHandleLocked(SDL_Texture* handle) {
        if (std::this_thread::get_id() != _thread) {
            _pendingDestroy.push_back(handle);
            return;
        }
        if (handle == _batchTexture) {
            Flush();
            _batchTexture = nullptr;
        }
        SDL_DestroyTexture(handle);
    }

    void RefreshSize() {
        if (_surface) {
            _width = _surface->w;
            _height = _surface->h;
        } else if (SDL_GetRendererOutputSize(_renderer, &_width, &_height) != 0) {
            _width = _height = 0;
        }
    }

    // Every texture and scaled copy this renderer made is let go (their textures upload again on
    // their next draw). Under GpuMutex.
    void ForgetTexturesLocked() {
        for (Texture* t : _uploaded) {
            if (!_atlased.count(t)) SDL_DestroyTexture(static_cast<SDL_Texture*>(t->gpuHandle));
            t->gpuHandle = nullptr;
            t->gpuOwner = nullptr;
            t->dirty = true;
            t->dirtyArea = {};
        }
        _uploaded.clear();
        for (auto& [key, copy] : _scaled) {
            if (copy.handle) SDL_DestroyTexture(copy.handle);
        }
        _scaled.clear();
        _changing.clear();
        _atlas = AtlasPacker{kAtlas};  // every piece on it was one of _uploaded
        _atlased.clear();
        for (SDL_Texture* page : _pageTextures) {
            if (page) SDL_DestroyTexture(page);
        }
        _pageTextures.clear();
        DestroyPendingLocked();
    }

    // A resized window has a new surface: a new software renderer draws into it (the old one's
    // textures go with it).
    void FollowWindowSurface() {
        SDL_Surface* now = SDL_GetWindowSurface(_window);
        // A new surface may reuse the old one's address: its size tells.
        if (!now || (now == _surface && now->w == _surfaceWidth && now->h == _surfaceHeight && now->pixels == _surfacePixels)) return;
        Flush();
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(now);
        if (!renderer) {
            Log::Error("render", "no software renderer for the resized window: ", SDL_GetError());
            return;
        }
        {
            std::lock_guard lock(GpuMutex());
            ForgetTexturesLocked();
        }
        _batchTexture = nullptr;
        SDL_DestroyRenderer(_renderer);
        _renderer = renderer;
        _surface = now;
        NoteSurface();
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }

    void NoteSurface() {
        _surfaceWidth = _surface ? _surface->w : 0;
        _surfaceHeight = _surface ? _surface->h : 0;
        _surfacePixels = _surface ? _surface->pixels : nullptr;
    }

    void DestroyPendingLocked() {
        for (SDL_Texture* t : _pendingDestroy) SDL_DestroyTexture(t);
        _pendingDestroy.clear();
    }

    void Flush() {
        if (_indices.empty()) return;
        // A rectangle copy may have left an opaque texture without blending.
        if (_software && _batchTexture) SDL_SetTextureBlendMode(_batchTexture, SDL_BLENDMODE_BLEND);
        if (SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(), static_cast<int>(_vertices.size()),
                               _indices.data(), static_cast<int>(_indices.size())) != 0 &&
            !_geometryFailed) {
            _geometryFailed = true;
            Log::Error("render", "drawing failed: ", SDL_GetError());
        }
        _vertices.clear();
        _indices.clear();
    }

    // The GPU copy of `t`, made or refreshed as needed.
    SDL_Texture* Upload(const Texture& t) {
        // Uploaded and unchanged: pixels written since are marked dirty.
        if (t.gpuHandle && t.gpuOwner == this && !t.dirty) return static_cast<SDL_Texture*>(t.gpuHandle);
        const Image& img = t.Pixels();
        if (!img.IsValid()) return nullptr;
        if (t.gpuHandle && t.gpuOwner != this) {
            // Drawn by another backend before: that one lets go of its copy.
            ReleaseGpu(const_cast<Texture&>(t));
        }
        // The software renderer blends ARGB into the XRGB frame on its fast path; GPUs take the
        // pixels as they are.
        const Uint32 format = _software ? SDL_PIXELFORMAT_ARGB8888
                                        : (img.channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
        auto* handle = static_cast<SDL_Texture*>(t.gpuHandle);
        if (handle) {
            Uint32 f = 0;
            int w = 0, h = 0;
            if (SDL_QueryTexture(handle, &f, nullptr, &w, &h) != 0 || f != format || w != img.width || h != img.height) {
                // The pixels were replaced with another size or layout.
                if (handle == _batchTexture) Flush();
                std::lock_guard lock(GpuMutex());
                ReleaseLocked(const_cast<Texture&>(t));
                handle = nullptr;
            }
        }
        if (!handle) {
            // Software textures are read by our quad loop (locked, in place): streaming ones.
            handle = SDL_CreateTexture(_renderer, format, _software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                       img.width, img.height);
            if (!handle) {
                if (!_uploadFailed) Log::Error("render", "texture '", t.Name(), "' could not be made: ", SDL_GetError());
                _uploadFailed = true;
                return nullptr;
            }
            SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
            WriteArea(handle, img, {0, 0, img.width, img.height}, true);
            {
                std::lock_guard lock(GpuMutex());
                t.gpuHandle = handle;
                t.gpuOwner = this;
                _uploaded.insert(const_cast<Texture*>(&t));
            }
            // The GPU, or the software renderer, keeps its own copy of art from files: the CPU one
            // is not needed any more (our quad loop reads the software renderer's; the visible
            // spans are found first).
            if (_software) (void)t.VisibleSpans();
            const_cast<Texture&>(t).ReleasePixels();
        } else if (t.dirty) {
            if (handle == _batchTexture) Flush();  // quads already queued keep the old pixels
            RectInt a = t.dirtyArea;
            if (a.width <= 0 || a.height <= 0) a = {0, 0, img.width, img.height};
            WriteArea(handle, img, a, a.width == img.width && a.height == img.height);
        }
        t.dirty = false;
        t.dirtyArea = {};
        return handle;
    }

    // Whether every pixel of area `a` (all of them by default) of RGBA (or B, G, R, A) pixels is opaque.
    static bool Opaque(const Image& img, std::optional<RectInt> a = std::nullopt) {
        if (img.channels != 4) return true;
        const RectInt r = a.value_or(RectInt{0, 0, img.width, img.height});
        for (int y = 0; y < r.height; ++y) {
            const uint8_t* row = img.Row(r.y + y) + static_cast<size_t>(r.x) * 4;
            for (int x = 0; x < r.width; ++x) {
                if (row[x * 4 + 3] != 255) return false;
            }
        }
        return true;
    }

    // Sends an area of the pixels; in software mode converts them and keeps track of whether
    // the texture is fully opaque (drawn without blending then).
    void WriteArea(SDL_Texture* handle, const Image& img, RectInt a, bool whole) {
        const SDL_Rect rect{a.x, a.y, a.width, a.height};
        const uint8_t* first =
            img.pixels.data() + static_cast<size_t>(a.y) * img.Stride() + static_cast<size_t>(a.x) * img.channels;
        if (!_software) {
            SDL_UpdateTexture(handle, &rect, first, static_cast<int>(img.Stride()));
            return;
        }
        const bool opaque = (whole || SDL_GetTextureUserData(handle) != nullptr) && Opaque(img, a);
        SDL_SetTextureUserData(handle, opaque ? handle : nullptr);
        _staging.resize(static_cast<size_t>(a.width) * a.height * 4);
        SDL_ConvertPixels(a.width, a.height, img.channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, first,
                          static_cast<int>(img.Stride()), SDL_PIXELFORMAT_ARGB8888, _staging.data(), a.width * 4);
        SDL_UpdateTexture(handle, &rect, _staging.data(), a.width * 4);
    }

    SDL_Renderer* _renderer;
    SDL_Surface* _surface;  // the frame drawn in software: owned headless, the window's own else; null for a GPU
    SDL_Window* _window;    // not owned
    std::thread::id _thread;
    std::string _name = "sdl";
    int _width = 0, _height = 0;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
    std::vector<uint8_t> _staging;  // converted pixels on their way to a software texture
    std::unordered_set<Texture*> _uploaded;   // under GpuMutex
    std::vector<SDL_Texture*> _pendingDestroy;  // under GpuMutex
    static constexpr int64_t kScaledSweep = 30;   // draws between looks for unused scaled copies
    static constexpr int64_t kScaledKeep = 120;   // draws an unused scaled copy is kept
    static constexpr int kScaledSpare = 128;      // pixels a scaled copy may exceed the frame by
    static constexpr int64_t kScaledDelay = 2;    // draws from asking for a scaled copy to using it
    static constexpr int64_t kScaledPixelsPerDraw = 250'000;  // pixels the worker scales in a draw's time
    int64_t _scalerBusyUntil = 0;                             // the draw the copies asked for so far are done by
    std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash> _scaled;  // under GpuMutex
    std::unordered_set<const Texture*> _changing;  // pixels rewritten after upload; under GpuMutex
    int64_t _draws = 0;  // frames begun
    RectInt _clip{};     // the clip set, empty = none
    int _drawCalls = 0;                     // this frame's, as a GPU would batch them
    const void* _callKey = nullptr;         // the texture (or atlas page) of the last draw call counted
    bool _callClipped = false;              // the clip changed since that draw call
    // Small art from files on shared pages. Placed the same way drawing in software (which draws
    // from each texture's own copy), so that the draw calls counted are a GPU's.
    static constexpr AtlasDef kAtlas{.pageSize = 1024, .maxPages = 4, .maxSide = 256};
    AtlasPacker _atlas{kAtlas};                         // under GpuMutex
    std::unordered_set<const Texture*> _atlased;        // drawn from a page (GPU); under GpuMutex
    std::vector<SDL_Texture*> _pageTextures;            // GPU pages, by index
    std::array<char, kAtlas.maxPages> _pageKeys{};      // what stands for a page in the draw-call count
    bool _software = false;  // SDL's software renderer: upright rectangles are copied
    bool _windowSurface = false;  // drawing in software into the window's surface
    int _surfaceWidth = 0, _surfaceHeight = 0;  // the window surface drawn into, as it was
    void* _surfacePixels = nullptr;
    bool _geometryFailed = false;
    bool _uploadFailed = false;
    WorkQueue _scaler;  // makes the scaled copies; last, so it finishes before the rest goes
};

void ReleaseGpu(Texture& t) {
    std::lock_guard lock(GpuMutex());
    for (SdlRenderBackend* b : LiveBackends()) {
        if (b == t.gpuOwner) {
            b->ReleaseLocked(t);
            return;
        }
    }
    // Its backend is gone (it cleared its textures then); nothing to free.
    t.gpuHandle = nullptr;
    t.gpuOwner = nullptr;
}

void UseLinearFiltering() { SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1"); }

}  // namespace

std::unique_ptr<RenderBackend> MakeSoftwareBackend(int width, int height) {
    UseLinearFiltering();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!surface) {
        Log::Error("render", "no ", width, "x", height, " frame surface: ", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error("render", "no software renderer: ", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderBackend>(renderer, surface, nullptr);
}

namespace {

// Whether the machine has a GPU that GL could draw with. On Linux GPUs show as DRM devices; with
// none, GL is Mesa's software rasterizer, which draws slower than our own software path and takes
// about 75 MB for its compiler. SDL_RENDER_DRIVER, when set, decides instead.
bool HasGpu() {
    if (std::getenv("SDL_RENDER_DRIVER")) return true;
#if defined(__linux__)
    std::error_code ec;
    return std::filesystem::exists("/dev/dri", ec) && !std::filesystem::is_empty("/dev/dri", ec);
#else
    return true;
#endif
}

// SDL's software renderer into the window's own surface, when that is 32-bit XRGB (our quad loop
// draws there); null otherwise.
SDL_Renderer* WindowSurfaceRenderer(SDL_Window* window, SDL_Surface*& surface) {
    // The window's surface shown by the windowing system itself, not through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    surface = SDL_GetWindowSurface(window);
    if (!surface || (surface->format->format != SDL_PIXELFORMAT_XRGB8888 && surface->format->format != SDL_PIXELFORMAT_ARGB8888)) {
        surface = nullptr;
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) surface = nullptr;
    return renderer;
}

}  // namespace

std::unique_ptr<RenderBackend> MakeWindowBackend(SDL_Window* window, bool accelerated) {
    if (!window) return nullptr;
    UseLinearFiltering();
    SDL_Renderer* renderer = nullptr;
    if (accelerated && !HasGpu()) {
        Log::Info("render", "no GPU here: drawing in software");
        accelerated = false;
    }
    if (accelerated) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) Log::Warning("render", "no accelerated renderer (", SDL_GetError(), "), drawing in software");
    }
    if (!renderer) {
        SDL_Surface* surface = nullptr;
        if (SDL_Renderer* own = WindowSurfaceRenderer(window, surface)) return std::make_unique<SdlRenderBackend>(own, surface, window);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error("render", "no renderer for the window: ", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderBackend>(renderer, nullptr, window);
}

}  // namespace Engine
