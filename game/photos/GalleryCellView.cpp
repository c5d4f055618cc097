/*
 * Maps a row to consecutive tiles: in a 7-tile list, row 3 asks for items 6 (placeholder) and 7
 * (hidden), against 6 photos.
 */
#include "game/photos/GalleryCellView.h"

#include "engine/object/GameObject.h"
#include "game/photos/GalleryItem.h"

namespace Gallery {

void GalleryCellView::SetData(int startingIndex, int total) {
    const int perRow = static_cast<int>(galleryItems.size());
    for (GalleryItem* item : galleryItems) item->GetGameObject().SetActive(true);
    for (int i = 0; i < perRow; ++i) galleryItems[static_cast<size_t>(i)]->SetData(i + startingIndex * perRow, total - 1);
}

}  // namespace Gallery
