#include "game/screens/UiGallery.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Format.h"
#include "game/data/GalleryData.h"
#include "game/photos/GalleryItem.h"
#include "game/photos/GalleryScroller.h"
#include "game/photos/ScreenShotHandler.h"
#include "game/services/HandleAnalytics.h"

namespace UiPopup {

void UiGallery::Open() {
    UiBase::Open();
    // Five stored photos give 6 entries; without galleryData the list still gets 1.
    if (galleryScroller) galleryScroller->Init((galleryData ? galleryData->Count() : 0) + 1);
}

void UiGallery::OnBackButton() {
    if (galleryScroller) galleryScroller->ClearData();
    Close();
}

void UiGallery::OpenPhotoInfo(std::shared_ptr<Engine::Texture> tex, Engine::SpritePtr photo, int characterId) {
    photoTex = std::move(tex);
    _characterId = characterId;
    if (photoInfoGo) photoInfoGo->SetActive(true);
    if (!photoInfo) return;
    // The photo fills the width of the view (or its height, on a screen wider than the photo),
    // inside a white frame; the close and save controls float over it.
    Engine::RectTransform* area = photoInfo->GetRectTransform().ParentRect();
    const Engine::Vector2 room = area ? area->Size() : Engine::Vector2{1080.0f, 1920.0f};
    const float inset = 2.0f * (photoInfoMargin + photoFrameBorder);
    const Engine::Vector2 shown =
        Gallery::ShowFitted(*photoInfo, photo, {room.x - inset, room.y - inset}, /*mayGrow=*/true);
    if (photoFrame) {
        photoFrame->SetSizeDelta({shown.x + 2.0f * photoFrameBorder, shown.y + 2.0f * photoFrameBorder});
        photoFrame->SetAnchoredPosition(photoInfo->GetRectTransform().AnchoredPosition());
    }
}

void UiGallery::ClosePhotoInfo() {
    if (photoInfoGo) photoInfoGo->SetActive(false);  // its controls have sounded on the press
}

void UiGallery::OnDownloadButton() {
    auto* handler = Gallery::ScreenShotHandler::Instance();
    if (!handler || !photoTex) return;
    // The photo's number as it was when the save was asked for, whatever is shown by the time
    // the library reports back.
    const int characterId = _characterId;
    // The callback goes through a Ref instead of a raw this, because the answer may arrive after
    // the popup is gone.
    Engine::Ref<UiGallery> self(this);
    handler->SaveToGallery(photoTex, kAlbum, photoTex->Name(), [self, characterId](bool ok) {
        if (UiGallery* gallery = self.Get()) gallery->OnSaved(ok, characterId);
    });
}

void UiGallery::OnSaved(bool ok, int characterId) {
    if (!ok) return;  // nothing reached the library: no notice, no event
    if (saved) {
        saved->color.a = 1.0f;
        // A second save restarts the notice; the fade replaced stops where it was.
        if (_savedTween) _savedTween->Kill();
        _savedTween = Engine::UiTweens::Fade(saved, 0.0f, {.duration = kSavedFade, .delay = kSavedDelay});
        _savedTween->OnComplete([this] { _savedTween.reset(); });
    }
    if (auto* analytics = Plugins::HandleAnalytics::Instance()) {
        // Ids count from 0 while the logged number counts from 1: id 4 is logged as 005.
        analytics->LogEventWithVersion(Plugins::HandleAnalytics::PLAY_PHOTO_DOWNLOAD, Core::Format("{0:000}", characterId + 1));
    }
}

// A killed fade leaves the notice half visible, so its alpha is set to 0 here by hand.
void UiGallery::OnDisable() {
    if (_savedTween) _savedTween->Kill();
    _savedTween.reset();
    if (saved) saved->color.a = 0.0f;
}

}  // namespace UiPopup
