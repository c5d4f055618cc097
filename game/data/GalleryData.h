// The photo store: one entry per completed makeover, photo i being "<data folder>/i.png" of
// character i. Loading reads no file, so it costs the same however many photos there are: a
// photo's header is read when it is first asked for, and its pixels are decoded off the main
// thread then, into a small cache of recently used photos.
//   gallery->LoadData();                          // at start-up, photos 0 .. Level-1
//   auto tex = gallery->Tex(3);                   // at once, the right size; pixels soon after
//   image->sprite = gallery->Photo(3);            // a sprite over that same texture
//   GameData::SetLevel(GameData::Level() + 1); gallery->UpdateData();   // the newest photo
// Textures are shared: one still shown or being saved stays valid (and keeps its pixels) after
// the cache lets go of it, and asking again while it lives returns the same texture. A photo that
// is missing or does not decode shows the placeholder in its place; the numbering is kept.
#pragma once
#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/loop/WorkQueue.h"
#include "engine/object/Component.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/core/Loading.h"

namespace Data {

class GalleryData : public Engine::Component, public Core::SavedPhotos {
public:
    static constexpr size_t kCacheSize = 8;  // photos kept decoded after their last use
    static constexpr int kDecodeThreads = 2;

    // The number of photos in the store.
    [[nodiscard]] int Count() const { return _count; }
    // Photo `id`'s texture: returned at once with the photo's size; a photo not yet decoded is
    // Pending (draws nothing) until its pixels arrive at the start of a later frame. A missing or
    // broken photo, or an id outside 0 .. Count-1, gives the placeholder (state StandIn).
    [[nodiscard]] std::shared_ptr<Engine::Texture> Tex(int id);
    // A sprite over the whole of Tex(id): pivot (0.5, 0.5), 1 pixel per unit.
    [[nodiscard]] Engine::SpritePtr Photo(int id);
    // Rebuilds the store: photos 0 .. Level-1, none read yet.
    void LoadData() override;
    // Appends the photos up to Level-1 (after Level has risen: the newest one, whose captured
    // pixels are used while its file is still being written).
    void UpdateData();

    // Tests and benchmarks: blocks until every decode asked for so far has finished; their pixels
    // land at the start of the next frame.
    void WaitIdle();
    void OnDestroy() override;

private:
    struct Entry {
        int width = 0;
        int height = 0;
        int channels = 3;
        bool missing = false;  // no readable file: the placeholder
        std::weak_ptr<Engine::Texture> tex;
        std::weak_ptr<Engine::Sprite> sprite;
    };
    struct Cached {
        int id = 0;
        std::shared_ptr<Engine::Texture> tex;
        Engine::SpritePtr sprite;
    };

    Entry MakeEntry(int id);
    // Photo id's entry (0 .. Count-1), its header read at the first ask.
    Entry& At(int id);
    void Decode(int id, const std::shared_ptr<Engine::Texture>& tex);
    void Keep(int id, std::shared_ptr<Engine::Texture> tex, Engine::SpritePtr sprite);
    const std::shared_ptr<Engine::Texture>& Placeholder();

    int _count = 0;
    std::unordered_map<int, Entry> _entries;  // the photos asked for so far
    std::deque<Cached> _cache;  // least recently used first
    std::shared_ptr<Engine::Texture> _placeholder;
    Engine::SpritePtr _placeholderSprite;
    std::unique_ptr<Engine::WorkQueue> _decoder;  // made at the first decode
    std::shared_ptr<std::atomic<bool>> _closed = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace Data
