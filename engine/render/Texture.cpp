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
#include "engine/storage/FileSystem.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

RectInt Union(RectInt a, RectInt b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The budgets until set (SetKeepBudget, SetPreloadBudget) and after Clear.
constexpr size_t kDefaultKeepBudget = size_t{48} << 20;
constexpr size_t kDefaultPreloadBudget = size_t{32} << 20;

struct CacheState {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Texture>> textures;  // null = looked for, not found
    std::vector<std::string> searchPaths;
    std::vector<std::pair<std::string, float>> loadScales;  // name prefix, pixels kept per axis
    std::vector<std::string> keepPixels;                     // name prefixes whose pixels the game reads
    // Preloading: names waiting for the workers, names being decoded (by them or by Get), and the
    // workers themselves, started by the first Preload and joined at exit.
    std::deque<std::string> queue;
    std::set<std::string> loading;
    std::condition_variable loaded;  // a name left `loading`, or the queue changed
    std::vector<std::thread> workers;
    bool stop = false;
    std::thread::id owner = std::this_thread::get_id();  // the frame loop's thread, which makes the cache
    // When each name was last asked for, preloaded or put (frames); drawing counts too, on the
    // texture. Art least recently used of all goes first when the budget is exceeded.
    std::map<std::string, int64_t> lastAsked;
    size_t keepBudget = kDefaultKeepBudget;
    // Art the workers decoded ahead that nobody has asked for yet, by name, in bytes: past the
    // preload budget the workers skip what is still queued (Get decodes it when it is wanted).
    std::map<std::string, size_t> ahead;
    size_t aheadBytes = 0;
    size_t preloadBudget = kDefaultPreloadBudget;

    ~CacheState() {
        {
            std::lock_guard lock(mutex);
            stop = true;
            queue.clear();
        }
        loaded.notify_all();
        for (std::thread& w : workers) {
            if (w.joinable()) w.join();
        }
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

// The scale of the longest prefix that matches `name`; 1 when none does. Under the lock.
float ScaleOf(const CacheState& cache, const std::string& name) {
    float scale = 1.0f;
    size_t longest = 0;
    bool found = false;
    for (const auto& [prefix, s] : cache.loadScales) {
        if (name.starts_with(prefix) && (!found || prefix.size() >= longest)) {
            scale = s;
            longest = prefix.size();
            found = true;
        }
    }
    return std::min(scale, 1.0f);
}

// Finds and decodes `name` without the cache's lock (the folders are read under it). Null, with
// a log line, when there is no such art.
std::shared_ptr<Texture> LoadArt(CacheState& cache, std::unique_lock<std::mutex>& lock, const std::string& name) {
    std::vector<std::string> folders{ArtFolder()};
    folders.insert(folders.end(), cache.searchPaths.begin(), cache.searchPaths.end());
    const float scale = ScaleOf(cache, name);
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
    if (!texture) {
        Log::Warning("render", "no art named '", name, "' in ", ArtFolder(), " or the search paths");
    } else if (Log::IsEnabled() && Log::Level() <= LogLevel::Debug) {
        // Art decoded while a frame waits is a stall; --log-level debug names each one.
        Log::Debug("render", "decoded '", name, "' ", texture->PixelWidth(), "x", texture->PixelHeight(),
                   std::this_thread::get_id() == cache.owner ? " on the frame loop in frame " : " ahead, in frame ",
                   Time::FrameCount());
    }
    lock.lock();
    if (texture) {
        for (const std::string& prefix : cache.keepPixels) {
            if (name.starts_with(prefix)) texture->KeepPixels();
        }
    }
    cache.loading.erase(name);
    cache.textures[name] = texture;
    cache.loaded.notify_all();
    return texture;
}

// Under the lock: decodes the first name still waiting in the preload queue that is neither
// loaded nor being loaded, unless the preload budget is spent (the names then leave the queue;
// Get decodes them when they are wanted). False once the queue is empty.
bool PreloadNextLocked(CacheState& cache, std::unique_lock<std::mutex>& lock) {
    while (!cache.stop && !cache.queue.empty()) {
        const std::string name = std::move(cache.queue.front());
        cache.queue.pop_front();
        if (cache.queue.empty()) cache.loaded.notify_all();  // WaitForPreloads
        if (cache.textures.count(name) || cache.loading.count(name)) continue;
        if (cache.aheadBytes >= cache.preloadBudget) continue;  // enough decoded ahead for now
        if (auto texture = LoadArt(cache, lock, name)) {
            // It waits ahead until asked for (a Get waiting for it right now takes it at once).
            const size_t bytes = texture->MemoryBytes();
            cache.ahead[name] = bytes;
            cache.aheadBytes += bytes;
        }
        return true;
    }
    return false;
}

[[maybe_unused]] void PreloadWorker(CacheState& cache) {  // unused where there are no threads
    std::unique_lock lock(cache.mutex);
    while (!cache.stop) {
        if (!PreloadNextLocked(cache, lock)) cache.loaded.wait(lock, [&] { return cache.stop || !cache.queue.empty(); });
    }
}

// No threads: one queued name decoded on the main thread, between frames.
void PreloadNext(CacheState& cache) {
    std::unique_lock lock(cache.mutex);
    PreloadNextLocked(cache, lock);
}

// Under the lock: `name` is no longer waiting ahead (asked for, or let go).
void TakeAhead(CacheState& cache, const std::string& name) {
    auto it = cache.ahead.find(name);
    if (it == cache.ahead.end()) return;
    cache.aheadBytes -= it->second;
    cache.ahead.erase(it);
}

}  // namespace

size_t Texture::MemoryBytes() const {
    const size_t cpu = _released ? 0 : _pixels.pixels.size();
    const size_t gpu = gpuHandle ? static_cast<size_t>(_pixels.width) * static_cast<size_t>(_pixels.height) * 4 : 0;
    return cpu + gpu;
}

Texture::~Texture() {
    if (gpuHandle && releaseGpu) releaseGpu(*this);
}

void Texture::MarkDirty(RectInt area) {
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.width, PixelWidth()), y1 = std::min(area.y + area.height, PixelHeight());
    if (x1 <= x0 || y1 <= y0) return;
    if (_staleFrom >= _staleTo) {
        _staleFrom = y0, _staleTo = y1;
    } else {
        _staleFrom = std::min(_staleFrom, y0), _staleTo = std::max(_staleTo, y1);
    }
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
    _spans.clear();
    _staleFrom = 0, _staleTo = 1 << 30;
}

const std::vector<VisibleSpan>& Texture::VisibleSpans() const {
    if (_staleFrom < _staleTo) {
        const Image& pixels = Pixels();
        if (_spans.size() != static_cast<size_t>(pixels.height) || !pixels.IsValid() || pixels.channels != 4) {
            _spans = FindVisibleSpans(pixels);
        } else {
            UpdateVisibleSpans(pixels, _staleFrom, _staleTo, _spans);
        }
        _staleFrom = _staleTo = 0;
    }
    return _spans;
}

namespace {

// The pixel count kept on an axis of `length` at `scale`: at least one.
int ScaledLength(int length, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(length) * scale)));
}

// RGBA pixels of a PNG file, shrunk to `scale` of its size per axis when that is under 1, with
// their edges bled; false (logged) on failure. `fileWidth`/`fileHeight` get the file's own size.
// The file is decoded row by row straight into the pixels kept (shrunk on the way): the whole
// file's pixels are never held at once, nor an RGB copy beside the RGBA one.
bool DecodeArt(const std::string& path, Image& image, float scale = 1.0f, int* fileWidth = nullptr,
               int* fileHeight = nullptr) {
    std::string bytes;
    if (!FileSystem::ReadFile(path, bytes)) {
        Log::Warning("image", "cannot load ", path);
        return false;
    }
    const std::string name = std::filesystem::path(path).stem().string();
    int width = 0, height = 0, row = 0;
    std::unique_ptr<RowShrinker> shrinker;
    Image out;
    auto onSize = [&](int w, int h) {
        width = w, height = h;
        const int sw = scale < 1.0f ? ScaledLength(w, scale) : w, sh = scale < 1.0f ? ScaledLength(h, scale) : h;
        if (sw < w || sh < h) {
            shrinker = std::make_unique<RowShrinker>(w, h, std::min(sw, w), std::min(sh, h));
        } else {
            out = Image(w, h, 4, name);
        }
        return true;
    };
    auto onRow = [&](const uint8_t* rgba) {
        if (shrinker) {
            shrinker->Add(rgba);
        } else {
            std::copy_n(rgba, static_cast<size_t>(width) * 4, out.Row(row));
        }
        ++row;
    };
    std::string error;
    if (DecodePngRows(bytes, onSize, onRow, &error)) {
        image = shrinker ? shrinker->Take(name) : std::move(out);
    } else if (error == "interlaced") {
        // Rows come in passes: decoded whole, then shrunk.
        if (!DecodePng(bytes, image, &error)) {
            Log::Warning("image", "cannot decode ", path, ": ", error);
            return false;
        }
        image.name = name;
        width = image.width, height = image.height;
        if (image.channels != 4) image = image.WithChannels(4);
        const int sw = ScaledLength(width, scale), sh = ScaledLength(height, scale);
        if (scale < 1.0f && (sw < width || sh < height)) {
            image = Resample(image, {0, 0, width, height}, std::min(sw, width), std::min(sh, height));
            image.name = name;
        }
    } else {
        Log::Warning("image", "cannot decode ", path, ": ", error);
        return false;
    }
    if (!image.IsValid()) return false;
    if (fileWidth) *fileWidth = width;
    if (fileHeight) *fileHeight = height;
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
    if (_source.empty() || _released || _keepPixels) return;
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
    _staleFrom = 0, _staleTo = 1 << 30;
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

namespace {

// The preload workers: as many as leave the main thread a core, at most three.
size_t WorkerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp<size_t>(cores > 1 ? cores - 1 : 1, 1, 3);
}

int64_t Now() { return Time::FrameCount(); }

// Frames art decoded ahead waits for its first use before it counts as free art (10 s).
constexpr int64_t kAheadFrames = 600;

// Under the lock: lets go of the least recently used art only the cache holds until the rest
// fits the budget; the textures let go are moved to `dropped` (freed by the caller, unlocked).
void TrimLocked(CacheState& cache, std::vector<std::shared_ptr<Texture>>& dropped) {
    // Art decoded ahead and not asked for within kAheadFrames is free art like any other.
    const int64_t now = Now();
    for (auto it = cache.ahead.begin(); it != cache.ahead.end();) {
        const auto asked = cache.lastAsked.find(it->first);
        if (asked != cache.lastAsked.end() && now - asked->second <= kAheadFrames) {
            ++it;
            continue;
        }
        cache.aheadBytes -= it->second;
        it = cache.ahead.erase(it);
    }
    struct Free {
        int64_t used;
        size_t bytes;
        std::map<std::string, std::shared_ptr<Texture>>::iterator at;
    };
    std::vector<Free> free;
    size_t kept = 0;
    for (auto it = cache.textures.begin(); it != cache.textures.end(); ++it) {
        const std::shared_ptr<Texture>& t = it->second;
        if (!t || t.use_count() != 1 || cache.ahead.count(it->first)) continue;  // held, or decoded ahead
        const auto asked = cache.lastAsked.find(it->first);
        const int64_t used = std::max(t->lastDrawnFrame, asked != cache.lastAsked.end() ? asked->second : int64_t{-1});
        free.push_back({used, t->MemoryBytes(), it});
        kept += free.back().bytes;
    }
    if (kept <= cache.keepBudget) return;
    std::sort(free.begin(), free.end(), [](const Free& a, const Free& b) { return a.used < b.used; });
    for (const Free& f : free) {
        if (kept <= cache.keepBudget) break;
        kept -= f.bytes;
        cache.lastAsked.erase(f.at->first);
        TakeAhead(cache, f.at->first);
        dropped.push_back(std::move(f.at->second));
        cache.textures.erase(f.at);
    }
}

}  // namespace

std::shared_ptr<Texture> TextureCache::Get(const std::string& name) {
    CacheState& cache = Cache();
    std::unique_lock lock(cache.mutex);
    cache.lastAsked[name] = Now();
    // Being decoded (preloaded): wait for it rather than decode it twice.
    cache.loaded.wait(lock, [&] { return !cache.loading.count(name); });
    TakeAhead(cache, name);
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
    std::vector<std::shared_ptr<Texture>> dropped;  // freed after the lock: their GPU copies go too
    {
        std::lock_guard lock(cache.mutex);
        if (cache.stop) return;
        const int64_t now = Now();
        for (const std::string& name : names) {
            if (!IsSafeArtName(name)) continue;
            cache.lastAsked[name] = now;
            if (cache.textures.count(name) || cache.loading.count(name)) continue;
            if (std::find(cache.queue.begin(), cache.queue.end(), name) != cache.queue.end()) continue;
            cache.queue.push_back(name);
        }
        TrimLocked(cache, dropped);
        if (cache.queue.empty()) return;
        if constexpr (!Background::kThreads) {
            // No threads: each queued name is decoded on the main thread between frames.
            for (size_t i = 0; i < names.size(); ++i) Background::Defer(&cache, [&cache] { PreloadNext(cache); });
        } else {
            while (cache.workers.size() < WorkerCount()) cache.workers.emplace_back(PreloadWorker, std::ref(cache));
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
    std::vector<std::shared_ptr<Texture>> dropped;  // freed after the lock: their GPU copies go too
    std::lock_guard lock(cache.mutex);
    auto it = std::find_if(cache.loadScales.begin(), cache.loadScales.end(),
                           [&](const auto& entry) { return entry.first == prefix; });
    if (!(scale > 0.0f)) scale = 1.0f;
    if (it != cache.loadScales.end() && it->second == scale) return;
    if (it != cache.loadScales.end()) {
        it->second = scale;
    } else {
        cache.loadScales.emplace_back(prefix, scale);
    }
    // Art loaded coarser than it would be now, that nobody holds, goes.
    for (auto t = cache.textures.begin(); t != cache.textures.end();) {
        if (t->second && t->second.use_count() == 1 && t->first.starts_with(prefix) &&
            t->second->LoadScale() < ScaleOf(cache, t->first) - 1e-4f) {
            dropped.push_back(std::move(t->second));
            t = cache.textures.erase(t);
        } else {
            ++t;
        }
    }
}

void TextureCache::KeepPixelsOf(const std::string& prefix) {
    CacheState& cache = Cache();
    std::lock_guard lock(cache.mutex);
    if (std::find(cache.keepPixels.begin(), cache.keepPixels.end(), prefix) == cache.keepPixels.end()) {
        cache.keepPixels.push_back(prefix);
    }
    for (const auto& [name, texture] : cache.textures) {
        if (texture && name.starts_with(prefix)) texture->KeepPixels();
    }
}

float TextureCache::LoadScaleOf(const std::string& name) {
    CacheState& cache = Cache();
    std::lock_guard lock(cache.mutex);
    return ScaleOf(cache, name);
}

void TextureCache::Put(const std::string& name, std::shared_ptr<Texture> texture) {
    CacheState& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.lastAsked[name] = Now();
    cache.textures[name] = std::move(texture);
}

void TextureCache::SetKeepBudget(size_t bytes) {
    CacheState& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.keepBudget = bytes;
}

size_t TextureCache::AheadBytes() {
    CacheState& cache = Cache();
    std::lock_guard lock(cache.mutex);
    return cache.aheadBytes;
}

void TextureCache::WaitForPreloads() {
    CacheState& cache = Cache();
    std::unique_lock lock(cache.mutex);
    if constexpr (!Background::kThreads) {
        // Nobody else would decode them: the queue is gone through here.
        while (PreloadNextLocked(cache, lock)) {
        }
    }
    cache.loaded.wait(lock, [&] { return cache.stop || (cache.queue.empty() && cache.loading.empty()); });
}

void TextureCache::SetPreloadBudget(size_t bytes) {
    CacheState& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.preloadBudget = bytes;
}

void TextureCache::Trim(bool sceneChanged) {
    CacheState& cache = Cache();
    std::vector<std::shared_ptr<Texture>> dropped;  // freed after the lock: their GPU copies go too
    std::lock_guard lock(cache.mutex);
    // The new scene was built: what was decoded ahead for it and not taken is free art now.
    if (sceneChanged) {
        cache.ahead.clear();
        cache.aheadBytes = 0;
    }
    TrimLocked(cache, dropped);
}

size_t TextureCache::KeptBytes() {
    CacheState& cache = Cache();
    std::lock_guard lock(cache.mutex);
    size_t kept = 0;
    for (const auto& [name, t] : cache.textures) {
        if (t && t.use_count() == 1) kept += t->MemoryBytes();
    }
    return kept;
}

void TextureCache::Clear() {
    CacheState& cache = Cache();
    std::unique_lock lock(cache.mutex);
    cache.queue.clear();
    cache.loaded.wait(lock, [&] { return cache.loading.empty(); });
    cache.textures.clear();
    cache.lastAsked.clear();
    cache.ahead.clear();
    cache.aheadBytes = 0;
    cache.preloadBudget = kDefaultPreloadBudget;
    cache.searchPaths.clear();
    cache.loadScales.clear();
    cache.keepPixels.clear();
    cache.keepBudget = kDefaultKeepBudget;
}

}  // namespace Engine
