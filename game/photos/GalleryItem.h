// One gallery tile: a photo (tapping it opens the enlarged view), the placeholder after the last
// photo (a tap does nothing), or, as the second tile of a last row with one tile, nothing at all.
//   tile->SetData(itemId, photoCount);
#pragma once
#include <memory>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class UiImage;
}  // namespace Engine
namespace Data {
class GalleryData;
}

namespace Gallery {

class GalleryItem : public Engine::Component {
public:
    // Scene-set.
    Engine::CanvasGroup* group = nullptr;     // the tile's opacity and whether it takes taps
    Data::GalleryData* galleryData = nullptr;
    Engine::GameObject* info = nullptr;       // shown on a photo tile
    Engine::GameObject* empty = nullptr;      // shown on the placeholder
    Engine::UiImage* img = nullptr;           // the photo, fitted into imgBox
    Engine::Vector2 imgBox{400.0f, 520.0f};   // reference pixels

    // itemId < total: photo itemId; == total: the placeholder; > total: invisible and dead.
    void SetData(int itemId, int total);
    // A photo tile opens the enlarged view and plays the touch sound; the placeholder nothing.
    void OnClickButton();

    [[nodiscard]] int Id() const { return _id; }
    [[nodiscard]] bool IsEmpty() const { return _empty; }

private:
    std::shared_ptr<Engine::Texture> _tex;
    Engine::SpritePtr _photo;
    int _id = -1;
    bool _empty = false;
};

// Shows `sprite` in `image` at its native size, scaled to fit inside `box` (reference pixels):
// down only, or up too with `mayGrow` (photos are as large as the screen they were taken on, so
// on a narrow screen a photo's native size is smaller than the view that enlarges it).
// Returns the size shown, reference pixels.
Engine::Vector2 ShowFitted(Engine::UiImage& image, const Engine::SpritePtr& sprite, Engine::Vector2 box,
                           bool mayGrow = false);

}  // namespace Gallery
