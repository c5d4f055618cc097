// The gallery popup: every saved photo as a tile, two to a row, then a placeholder tile. A photo
// tile opens the enlarged view, whose save button copies the photo into the photo library's
// album "Glamory"; once the library reports it saved, a short notice fades out and the download
// event is logged.
//   UiManager::Instance()->OpenGallery();   // the list rebuilt from the store's current count
#pragma once
#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "game/screens/UiBase.h"

namespace Engine {
class GameObject;
class RectTransform;
class UiImage;
class UiText;
}  // namespace Engine
namespace Data {
class GalleryData;
}
namespace Gallery {
class GalleryScroller;
}

namespace UiPopup {

class UiGallery : public UiBase {
public:
    static constexpr const char* kAlbum = "Glamory";
    static constexpr float kSavedDelay = 1.0f;  // seconds the notice stays before it fades
    static constexpr float kSavedFade = 1.0f;   // seconds of the fade

    // Scene-set.
    Data::GalleryData* galleryData = nullptr;
    Gallery::GalleryScroller* galleryScroller = nullptr;
    Engine::GameObject* photoInfoGo = nullptr;  // the enlarged view
    Engine::UiImage* photoInfo = nullptr;       // its photo, as large as its parent allows less photoInfoMargin
    Engine::RectTransform* photoFrame = nullptr;  // the white frame behind it, photoFrameBorder wider each side
    float photoInfoMargin = 60.0f;                // reference pixels kept free at each edge of the parent
    float photoFrameBorder = 18.0f;
    Engine::UiText* saved = nullptr;            // the saved notice, alpha 0 except while it fades

    std::shared_ptr<Engine::Texture> photoTex;  // the photo in the enlarged view

    using UiBase::Open;
    // Opens, then lists the store's photos plus the placeholder.
    void Open() override;
    // Click handler: the list cleared, the popup closed.
    void OnBackButton();
    // From a tile: shows photo `characterId` enlarged.
    void OpenPhotoInfo(std::shared_ptr<Engine::Texture> tex, Engine::SpritePtr photo, int characterId);
    // Click handler of the enlarged view: hides it.
    void ClosePhotoInfo();
    // Click handler of the enlarged view: saves its photo to the photo library.
    void OnDownloadButton();

    [[nodiscard]] int CharacterId() const { return _characterId; }

    void OnDisable() override;

private:
    // The library's report: only a save that landed shows the notice and logs the event.
    void OnSaved(bool ok, int characterId);

    int _characterId = -1;
    Engine::TweenPtr _savedTween;
};

}  // namespace UiPopup
