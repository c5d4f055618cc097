/*
 * Fills one gallery tile from its index and the photo count, and opens the enlarged view on a tap.
 * SetData keeps the texture and sprite it fetched, and OnClickButton passes those on without
 * asking the gallery data again.
 */
#include "game/photos/GalleryItem.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "game/audio/SoundManager.h"
#include "game/core/Popups.h"
#include "game/core/Port.h"
#include "game/data/GalleryData.h"

namespace Gallery {

Engine::Vector2 ShowFitted(Engine::UiImage& image, const Engine::SpritePtr& sprite, Engine::Vector2 box, bool mayGrow) {
    image.sprite = sprite;
    image.SetNativeSize();
    const Engine::Vector2 size = image.GetRectTransform().SizeDelta();
    float k = 1.0f;
    if (size.x > 0.0f && size.y > 0.0f) {
        // The smaller ratio wins, so both sides fit: 1080 x 1920 in a 400 x 520 box gives
        // min(0.370, 0.271) = 0.271, shown at about 293 x 520. A zero-sized sprite skips the
        // division and keeps scale 1.
        k = std::min(box.x / size.x, box.y / size.y);
        if (!mayGrow) k = std::min(k, 1.0f);
    }
    image.GetTransform().SetLocalScale({k, k, 1.0f});
    return {size.x * k, size.y * k};
}

void GalleryItem::SetData(int itemId, int total) {
    if (itemId > total) {
        if (group) {
            group->alpha = 0.0f;
            group->interactable = false;
            group->blocksRaycasts = false;
        }
        return;
    }
    // Undoes the hiding above, since the same tile may be refilled with a visible item later.
    if (group) {
        group->alpha = 1.0f;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    if (itemId < total) {
        _empty = false;
        if (empty) empty->SetActive(false);
        if (info) info->SetActive(true);
        _id = itemId;
        _tex = galleryData ? galleryData->Tex(itemId) : nullptr;
        _photo = galleryData ? galleryData->Photo(itemId) : nullptr;
        if (img) ShowFitted(*img, _photo, imgBox);
    } else {
        _empty = true;
        if (empty) empty->SetActive(true);
        if (info) info->SetActive(false);
    }
}

void GalleryItem::OnClickButton() {
    if (_empty) return;
    if (auto* popups = Core::Port<Core::Popups>::Get()) popups->ShowPhoto(_tex, _photo, _id);
    if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::SFX::Touch, 1.0f, false);
}

}  // namespace Gallery
