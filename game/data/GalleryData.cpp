/*
 * Hands out photo textures and sprites by id without making the caller wait for a PNG to decode.
 * Tex looks for a live texture, then for captured pixels, and else returns a deferred texture that
 * Decode fills later: a worker reads the file and the world's posted task sets the pixels. Entries
 * hold weak references only; the bounded cache keeps recently used photos alive. LoadData sets the
 * count that ids are checked against, and UpdateData raises it as photos are added.
 */
#include "game/data/GalleryData.h"

#include <algorithm>
#include <utility>

#include "engine/image/Png.h"
#include "engine/log/Log.h"
#include "engine/loop/World.h"
#include "engine/render/Screen.h"
#include "game/core/Port.h"
#include "game/data/CapturedPhotos.h"
#include "game/data/GameData.h"
#include "game/data/PhotoFiles.h"

namespace Data {
namespace {

// One unit per pixel, so the sprite's size in units is the photo's size in pixels.
Engine::SpritePtr PhotoSprite(std::shared_ptr<Engine::Texture> tex) {
    return Engine::Sprite::Create(std::move(tex), {.pivot = {0.5f, 0.5f}, .pixelsPerUnit = 1.0f});
}

// Null too when nothing is wired to the port; callers then go on to the file.
std::shared_ptr<Engine::Texture> Captured(int id) {
    CapturedPhotos* captured = Core::Port<CapturedPhotos>::Get();
    return captured ? captured->CapturedTexture(id) : nullptr;
}

}  // namespace

// Entries are not built here: At makes each on first request, so a large gallery costs no header
// reads up front.
void GalleryData::LoadData() {
    _entries.clear();
    _cache.clear();
    _count = GameData::Level();
}

void GalleryData::UpdateData() {
    // The newest photos (the one just taken) are listed at once, from their captured pixels.
    const int level = GameData::Level();
    for (; _count < level; ++_count) _entries[_count] = MakeEntry(_count);
}

GalleryData::Entry& GalleryData::At(int id) {
    auto it = _entries.find(id);
    if (it == _entries.end()) it = _entries.emplace(id, MakeEntry(id)).first;
    return it->second;
}

GalleryData::Entry GalleryData::MakeEntry(int id) {
    Entry e;
    if (auto tex = Captured(id)) {
        e.width = tex->Width();
        e.height = tex->Height();
        e.channels = tex->Pixels().channels;
        e.tex = tex;
        // The entry's own reference is weak, so the cache is what holds the captured texture once
        // the local pointer is gone.
        Keep(id, std::move(tex), nullptr);
        return e;
    }
    Engine::PngHeader header;
    // Only the header is read: the size is enough to create a deferred texture.
    if (Engine::ReadPngHeader(Gallery::PhotoPath(id), header)) {
        e.width = header.width;
        e.height = header.height;
        e.channels = header.hasAlpha ? 4 : 3;
    } else {
        Engine::Log::Warning("photos", Gallery::PhotoPath(id), " is missing or not a PNG: the placeholder instead");
        e.missing = true;
    }
    return e;
}

std::shared_ptr<Engine::Texture> GalleryData::Tex(int id) {
    if (id < 0 || id >= Count()) {
        Engine::Log::Warning("photos", "no photo ", id, " in the store (", Count(), " photos): the placeholder");
        return Placeholder();
    }
    Entry& e = At(id);
    if (e.missing) return Placeholder();
    // Succeeds while the cache or a caller still holds the texture, which saves a second decode.
    std::shared_ptr<Engine::Texture> tex = e.tex.lock();
    if (!tex) tex = Captured(id);
    if (!tex) {
        tex = Engine::Texture::Deferred(e.width, e.height, e.channels);
        Decode(id, tex);
    }
    e.tex = tex;
    // Passes the live sprite along, because Keep replaces the whole cache record and would
    // otherwise drop it.
    Keep(id, tex, e.sprite.lock());
    return tex;
}

Engine::SpritePtr GalleryData::Photo(int id) {
    if (id >= 0 && id < Count()) {
        Entry& e = At(id);
        if (!e.missing) {
            Engine::SpritePtr sprite = e.sprite.lock();
            std::shared_ptr<Engine::Texture> tex = Tex(id);
            // A sprite made for an earlier texture would go on showing that one, so it is rebuilt
            // when the texture differs.
            if (!sprite || sprite->GetTexture() != tex) sprite = PhotoSprite(tex);
            e.sprite = sprite;
            Keep(id, std::move(tex), sprite);
            return sprite;
        }
    }
    const auto& placeholder = Tex(id);  // the placeholder, logged when out of range
    if (!_placeholderSprite) _placeholderSprite = PhotoSprite(placeholder);
    return _placeholderSprite;
}

void GalleryData::Keep(int id, std::shared_ptr<Engine::Texture> tex, Engine::SpritePtr sprite) {
    // Moves the photo to the back, so the front is the least recently used and goes first: keeping
    // 5 in the order 3, 5, 8 gives 3, 8, 5.
    auto it = std::find_if(_cache.begin(), _cache.end(), [id](const Cached& c) { return c.id == id; });
    if (it != _cache.end()) _cache.erase(it);
    _cache.push_back({id, std::move(tex), std::move(sprite)});
    while (_cache.size() > kCacheSize) _cache.pop_front();
}

void GalleryData::Decode(int id, const std::shared_ptr<Engine::Texture>& tex) {
    if (!_decoder) _decoder = std::make_unique<Engine::WorkQueue>(Engine::WorkQueueDef{.threads = kDecodeThreads});
    Engine::World* world = &GetGameObject().GetWorld();
    // A weak reference, so a queued job does not itself keep an unwanted photo alive. The job also
    // copies `_closed` and never touches the store, which may be gone when it runs.
    std::weak_ptr<Engine::Texture> wanted = tex;
    const int width = tex->Width(), height = tex->Height();
    _decoder->Post([world, wanted, closed = _closed, path = Gallery::PhotoPath(id), width, height] {
        // Nobody holds the texture any more (scrolled past, or the store reloaded): skip it.
        if (*closed || wanted.expired()) return;
        auto img = std::make_shared<Engine::Image>();
        bool ok = Engine::LoadPngFile(path, *img);  // logs a failure
        if (ok && (img->width != width || img->height != height)) {
            Engine::Log::Warning("photos", path, " changed size since it was listed: the placeholder instead");
            ok = false;
        }
        if (!ok) *img = Gallery::PlaceholderImage(width, height);
        img->name.clear();
        world->Post([wanted, closed, img, ok] {
            if (*closed) return;
            if (auto t = wanted.lock(); t && t->IsPending()) t->SetPixels(std::move(*img), /*standIn=*/!ok);
        });
    });
}

const std::shared_ptr<Engine::Texture>& GalleryData::Placeholder() {
    if (!_placeholder) {
        // Built once at the screen's size on first need, then shared by every missing photo.
        _placeholder = std::make_shared<Engine::Texture>(Engine::Image{});
        _placeholder->SetPixels(Gallery::PlaceholderImage(Engine::Screen::Width(), Engine::Screen::Height()),
                                /*standIn=*/true);
    }
    return _placeholder;
}

void GalleryData::WaitIdle() {
    // Waits for the workers only; decoded pixels still reach their textures through the tasks
    // posted to the world.
    if (_decoder) _decoder->WaitIdle();
}

void GalleryData::OnDestroy() {
    *_closed = true;
    // The flag is set before this, so jobs still queued return at once and results already posted
    // are dropped.
    _decoder.reset();  // joins: nothing decodes for a store that is gone
}

}  // namespace Data
