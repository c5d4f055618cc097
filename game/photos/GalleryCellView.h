// One row of the gallery list: two tiles side by side.
//   row->SetData(rowIndex, totalTiles);   // tiles 2 x rowIndex and 2 x rowIndex + 1
#pragma once
#include <vector>

#include "engine/list/CellView.h"

namespace Gallery {

class GalleryItem;

class GalleryCellView : public Engine::CellView {
public:
    std::vector<GalleryItem*> galleryItems;  // the row's tiles, left to right (two)

    // Shows every tile, then fills tile i with item i + startingIndex x (tiles in a row) out of
    // `total` - 1 photos (the last tile is the placeholder).
    void SetData(int startingIndex, int total);
};

}  // namespace Gallery
