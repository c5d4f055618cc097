/*
 * Supplies the recycling list with rows. Init sets the counts before reloading, because the list's
 * callbacks read them to size the list and fill each row.
 */
#include "game/photos/GalleryScroller.h"

#include "game/photos/GalleryCellView.h"

namespace Gallery {

void GalleryScroller::Register() {
    // Start and Init both come here; the flag attaches the delegate once, whichever runs first.
    if (_registered || !scroller) return;
    scroller->SetDelegate(this);
    _registered = true;
}

void GalleryScroller::Start() { Register(); }

void GalleryScroller::Init(int total) {
    // Rounds up: 5 tiles give 2 + 1 = 3 rows.
    totalRow = total < 2 ? 1 : total / 2 + total % 2;
    totalItem = total;
    Register();  // the popup may be opened before the list's first frame
    if (auto* list = scroller.Get()) list->ReloadData(0.0f);
}

void GalleryScroller::ClearData() {
    if (auto* list = scroller.Get()) list->ClearAll();
}

int GalleryScroller::GetNumberOfCells(Engine::ListView&) { return totalRow; }

float GalleryScroller::GetCellViewSize(Engine::ListView&, int) { return cellSize; }

Engine::CellView* GalleryScroller::GetCellView(Engine::ListView& list, int dataIndex, int) {
    auto* row = dynamic_cast<GalleryCellView*>(list.GetCellView(galleryCellViewTemplate));
    if (!row) return nullptr;
    row->SetData(dataIndex, totalItem);
    return row;
}

}  // namespace Gallery
