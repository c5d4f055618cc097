#include "engine/render/Texture.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <filesystem>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/image/Png.h"
#include "engine/image/Resample.h"
#include "engine/log/Log.h"
#include "engine/loop/Background.h"

namespace Engine {
namespace {

RectInt Union(RectInt a, RectInt b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

struct CacheState {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Texture>> textures;  // null = looked for, not found
    std::vector<std::string> searchPaths;
    std::vector<std::pair<std::string, float>> loadScales;  // name prefix, pixels kept per axis
    // Preloading: names waiting for the worker, names being decoded (by it or by Get), and the
    // worker itself, started by the first Preload and joined at exit.
    std::deque<std::string> queue;
    std::set<std::string> loading;
    std::condition_variable loaded;  // a name left `loading`, or the queue changed
    std::thread worker;
    bool stop = false;

    ~CacheState() {
        {
            std::lock_guard lock(mutex);
            stop = true;
            queue.clear();
        }
        loaded.notify_all();
        if (worker.joinable()) worker.join();
    }
};

CacheState& Cache() {
    static CacheState state;
    return state;
}

// Art names are relative paths without the extension ("heart", "ui/button"). Names that could
// leave the art folder are refused.
bool IsSafeArtName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    if (name.find('\0') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(name)) {
        if (part == "..") return false;
    }
    return true;
}

std::string ArtFolder() { return Assets::ArtFolder(); }

// Finds and decodes `name` without the cache's lock (the folders are read under it). Null, with
// a log line, when there is no such art.
std::shared_ptr<Texture> LoadArt(CacheState& cache, std::unique_lock<std::mutex>& lock, const std::string& name) {
    std::vector<std::string> folders{ArtFolder()};
    folders.insert(folders.end(), cache.searchPaths.begin(), cache.searchPaths.end());
    float scale = 1.0f;
    for (const auto& [prefix, s] : cache.loadScales) {
        if (name.starts_with(prefix)) scale = s;
    }
    cache.loading.insert(name);
    lock.unlock();
    const std::string file = name.ends_with(".png") ? name : name + ".png";
    std::shared_ptr<Texture> texture;
    for (const std::string& folder : folders) {
        std::error_code ec;
        const std::filesystem::path path = std::filesystem::path(folder) / file;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        texture = scale < 1.0f ? Texture::LoadScaled(path.string(), scale) : Texture::Load(path.string());
        break;
    }
    if (!texture) Log::Warning("render", "no art named '", name, "' in ", ArtFolder(), " or the search paths");
    lock.lock();
    cache.loading.erase(name);
    cache.textures[name] = texture;
    cache.loaded.notify_all();
    return texture;
}

[[maybe_unused]] void PreloadWorker(CacheState& cache) {  // unused where there are no threads
    std::unique_lock lock(cache.mutex);
    while (!cache.stop) {
        if (cache.queue.empty()) {
            cache.loaded.wait(lock, [&] { return cache.stop || !cache.queue.empty(); });
            continue;
        }
        const std::string name = std::move(cache.queue.front());
        cache.queue.pop_front();
        if (cache.textures.count(name) || cache.loading.count(name)) continue;
        LoadArt(cache, lock, name);
    }
}

// Decodes the first name still waiting in the preload queue, if any (no threads: between frames).
void PreloadNext(CacheState& cache) {
    std::unique_lock lock(cache.mutex);
    while (!cache.stop && !cache.queue.empty()) {
        const std::string name = std::move(cache.queue.front());
        cache.queue.pop_front();
        if (cache.textures.count(name) || cache.loading.count(name)) continue;
        LoadArt(cache, lock, name);
        return;
    }
}

}  // namespace

Texture::~Texture() {
    if (gpuHandle && releaseGpu) releaseGpu(*this);
}

void Texture::MarkDirty(RectInt area) {
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.width, PixelWidth()), y1 = std::min(area.y + area.height, PixelHeight());
    if (x1 <= x0 || y1 <= y0) return;
    // Dirty with an empty area means the whole texture (a first upload, or a reset) already.
    if (dirty && (dirtyArea.width <= 0 || dirtyArea.height <= 0)) return;
    const RectInt changed{x0, y0, x1 - x0, y1 - y0};
    dirtyArea = dirty ? Union(dirtyArea, changed) : changed;
    dirty = true;
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, int channels, std::string name) {
    assert(width > 0 && height > 0 && (channels == 3 || channels == 4) && "Texture::Deferred: bad size or channels");
    Image size;  // no pixel memory: only what Width, Height and Name report
    size.width = width;
    size.height = height;
    size.channels = channels;
    size.name = std::move(name);
    auto texture = std::make_shared<Texture>(std::move(size));
    texture->_state = State::Pending;
    return texture;
}

void Texture::SetPixels(Image pixels, bool standIn) {
    if (pixels.name.empty()) pixels.name = _pixels.name;
    _pixels = std::move(pixels);
    _width = _pixels.width;
    _height = _pixels.height;
    _scale = 1.0f;
    _source.clear();  // pixels given at run time are not a file's
    _released = false;
    _state = standIn ? State::StandIn : State::Ready;
    dirty = true;
    dirtyArea = {};
}

namespace {

// The pixel count kept on an axis of `length` at `scale`: at least one.
int ScaledLength(int length, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(length) * scale)));
}

// RGBA pixels of a PNG file, shrunk to `scale` of its size per axis when that is under 1, with
// their edges bled; false (logged by LoadPngFile) on failure. `fileWidth`/`fileHeight` get the
// file's own size.
bool DecodeArt(const std::string& path, Image& image, float scale = 1.0f, int* fileWidth = nullptr,
               int* fileHeight = nullptr) {
    if (!LoadPngFile(path, image)) return false;
    if (fileWidth) *fileWidth = image.width;
    if (fileHeight) *fileHeight = image.height;
    if (scale < 1.0f) {
        const int w = ScaledLength(image.width, scale), h = ScaledLength(image.height, scale);
        if (w < image.width || h < image.height) {
            std::string name = std::move(image.name);
            image = Resample(image, {0, 0, image.width, image.height}, w, h);
            image.name = std::move(name);
        }
    }
    if (image.channels != 4) image = image.WithChannels(4);
    Texture::BleedTransparentEdges(image);
    return true;
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    Image image;
    if (!DecodeArt(path, image)) return nullptr;
    auto texture = std::make_shared<Texture>(std::move(image));
    texture->_source = path;
    return texture;
}

std::shared_ptr<Texture> Texture::LoadScaled(const std::string& path, float scale) {
    if (!(scale > 0.0f && scale < 1.0f)) return Load(path);
    Image image;
    int width = 0, height = 0;
    if (!DecodeArt(path, image, scale, &width, &height)) return nullptr;
    auto texture = std::make_shared<Texture>(std::move(image));
    texture->_source = path;
    texture->_width = width;
    texture->_height = height;
    texture->_scale = scale;
    return texture;
}

void Texture::ReleasePixels() {
    if (_source.empty() || _released) return;
    std::vector<uint8_t>().swap(_pixels.pixels);
    _released = true;
}

void Texture::Restore() const {
    _released = false;
    Image image;
    if (DecodeArt(_source, image, _scale) && image.width == _pixels.width && image.height == _pixels.height) {
        _pixels.pixels = std::move(image.pixels);
        return;
    }
    // The file went or changed its size since: clear pixels of the size the texture has.
    Log::Error("render", "could not read ", _source, " again; drawing it clear");
    _pixels.pixels.assign(Image::ByteCount(_pixels.width, _pixels.height, _pixels.channels), 0);
}

void Texture::BleedTransparentEdges(Image& img) {
    if (img.channels != 4 || !img.IsValid()) return;
    const int w = img.width, h = img.height;
    // near[y * w + x]: a visible pixel in row y within one column of x. Most pixels of a large
    // transparent area are ruled out by three of these, without looking at their neighbours.
    std::vector<uint8_t> near(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = img.Row(y);
        uint8_t* out = near.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            out[x] = (row[x * 4 + 3] != 0) | (x > 0 && row[x * 4 - 1] != 0) | (x + 1 < w && row[x * 4 + 7] != 0);
        }
    }
    // Colours are taken from the original pixels only (one ring), so the result does not
    // depend on the scan order. Only the colour of invisible pixels changes.
    std::vector<size_t> where;   // pixel indexes to recolour, applied after the scan
    std::vector<uint8_t> fixes;  // their new rgb
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = img.Row(y);
        const uint8_t* above = near.data() + static_cast<size_t>(y > 0 ? y - 1 : y) * w;
        const uint8_t* here = near.data() + static_cast<size_t>(y) * w;
        const uint8_t* below = near.data() + static_cast<size_t>(y + 1 < h ? y + 1 : y) * w;
        for (int x = 0; x < w; ++x) {
            if (row[x * 4 + 3] != 0 || !(above[x] | here[x] | below[x])) continue;
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int yy = std::max(y - 1, 0); yy <= std::min(y + 1, h - 1); ++yy) {
                const uint8_t* nrow = img.Row(yy);
                for (int xx = std::max(x - 1, 0); xx <= std::min(x + 1, w - 1); ++xx) {
                    const uint8_t* p = nrow + xx * 4;
                    if (p[3] == 0) continue;
                    r += p[0];
                    g += p[1];
                    b += p[2];
                    ++n;
                }
            }
            where.push_back(static_cast<size_t>(y) * w + x);
            fixes.push_back(static_cast<uint8_t>(r / n));
            fixes.push_back(static_cast<uint8_t>(g / n));
            fixes.push_back(static_cast<uint8_t>(b / n));
        }
    }
    for (size_t i = 0; i < where.size(); ++i) {
        uint8_t* p = img.pixels.data() + where[i] * 4;
        p[0] = fixes[i * 3];
        p[1] = fixes[i * 3 + 1];
        p[2] = fixes[i * 3 + 2];
    }
}

std::shared_ptr<Texture> TextureCache::Get(const std::string& name) {
    CacheState& cache = Cache();
    std::unique_lock lock(cache.mutex);
    // Being decoded (preloaded): wait for it rather than decode it twice.
    cache.loaded.wait(lock, [&] { return !cache.loading.count(name); });
    if (auto it = cache.textures.find(name); it != cache.textures.end()) return it->second;
    if (!IsSafeArtName(name)) {
        Log::Error("render", "refusing art name '", name, "'");
        cache.textures[name] = nullptr;
        return nullptr;
    }
    // Still waiting in the preload queue: decoded here, now.
    if (auto q = std::find(cache.queue.begin(), cache.queue.end(), name); q != cache.queue.end()) cache.queue.erase(q);
    return LoadArt(cache, lock, name);
}

void TextureCache::Preload(const std::vector<std::string>& names) {
    CacheState& cache = Cache();
    {
        std::lock_guard lock(cache.mutex);
        if (cache.stop) return;
        for (const std::string& name : names) {
            if (!IsSafeArtName(name) || cache.textures.count(name) || cache.loading.count(name)) continue;
            if (std::find(cache.queue.begin(), cache.queue.end(), name) != cache.queue.end()) continue;
            cache.queue.push_back(name);
        }
        if (cache.queue.empty()) return;
        if constexpr (!Background::kThreads) {
            // No threads: each queued name is decoded on the main thread between frames.
            for (size_t i = 0; i < names.size(); ++i) Background::Defer(&cache, [&cache] { PreloadNext(cache); });
        } else if (!cache.worker.joinable()) {
            cache.worker = std::thread(PreloadWorker, std::ref(cache));
        }
    }
    cache.loaded.notify_all();
}

bool TextureCache::IsLoaded(const std::string& name) {
    CacheState& cache = Cache();
    std::lock_guard lock(cache.mutex);
    return cache.textures.count(name) != 0;
}

void TextureCache::AddSearchPath(const std::string& folder) {
    CacheState& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.searchPaths.push_back(folder);
    // Names missed so far may be found there.
    std::erase_if(cache.textures, [](const auto& entry) { return entry.second == nullptr; });
}

void TextureCache::SetLoadScale(const std::string& prefix, float scale) {
    CacheState& cache = Cache();
    std::lock_guard lock(cache.mutex);
    std::erase_if(cache.loadScales, [&](const auto& entry) { return entry.first == prefix; });
    if (scale > 0.0f && scale < 1.0f) cache.loadScales.emplace_back(prefix, scale);
}

void TextureCache::Put(const std::string& name, std::shared_ptr<Texture> texture) {
    CacheState& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.textures[name] = std::move(texture);
}

void TextureCache::DropUnusedDrawn() {
    CacheState& cache = Cache();
    std::vector<std::shared_ptr<Texture>> dropped;  // freed after the lock: their GPU copies go too
    {
        std::lock_guard lock(cache.mutex);
        for (auto it = cache.textures.begin(); it != cache.textures.end();) {
            if (it->second && it->second.use_count() == 1 && it->second->gpuHandle) {
                dropped.push_back(std::move(it->second));
                it = cache.textures.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void TextureCache::Clear() {
    CacheState& cache = Cache();
    std::unique_lock lock(cache.mutex);
    cache.queue.clear();
    cache.loaded.wait(lock, [&] { return cache.loading.empty(); });
    cache.textures.clear();
    cache.searchPaths.clear();
    cache.loadScales.clear();
}

}  // namespace Engine
