/*
 * Splits a step's cells into rows of four and fills each row when the list view asks for it. Init
 * stores the counts and step that the delegate methods read back, while the HUD's choice event
 * goes to rows already active.
 */
#include "game/wardrobe/ItemScroller.h"

#include "game/core/PlayHud.h"
#include "game/wardrobe/ItemCellView.h"

namespace ScrollView {

void ItemScroller::ClearData() {
    if (auto* list = scroller.Get()) list->ClearAll();
}

void ItemScroller::Init(int i, int step) {
    _totalItem = i + 1;
    _step = step;
    constexpr int n = ItemCellView::kItemsPerRow;
    // Rounds up: 9 catalogue items make 10 cells, so 2 full rows plus one for the last 2.
    _totalRow = _totalItem < n ? 1 : _totalItem / n + (_totalItem % n != 0 ? 1 : 0);
    if (auto* list = scroller.Get()) {
        if (!_delegateSet) {
            list->SetDelegate(this);
            _delegateSet = true;
        }
        list->ReloadData(0.0f);
    }
}

void ItemScroller::OnItemChanged(int itemId) {
    if (auto* list = scroller.Get()) {
        list->ForEachActiveCell<ItemCellView>([itemId](ItemCellView& row) { row.RefreshSelectedCellView(itemId); });
    }
}

int ItemScroller::GetNumberOfCells(Engine::ListView&) { return _totalRow; }

float ItemScroller::GetCellViewSize(Engine::ListView&, int) { return kRowHeight; }

Engine::CellView* ItemScroller::GetCellView(Engine::ListView& list, int dataIndex, int) {
    auto* row = dynamic_cast<ItemCellView*>(list.GetCellView(rowTemplate));
    if (!row) return nullptr;
    row->SetData(dataIndex, _totalItem, _step);
    return row;
}

void ItemScroller::OnEnable() {
    if (!_delegateSet && scroller) {
        scroller->SetDelegate(this);
        _delegateSet = true;
    }
    // A zero id means not attached, so a repeated enable adds no second listener.
    if (auto* hud = Core::PlayHud::Instance(); hud && _itemSelected == 0) {
        _hud = hud;
        _itemSelected = hud->OnItemSelected.Add([this](int itemId) { OnItemChanged(itemId); });
    }
}

void ItemScroller::OnDisable() {
    ClearData();
    // Uses the HUD stored on attaching, since the id belongs to its event, whatever Instance()
    // returns now.
    if (auto* hud = _hud.Get()) hud->OnItemSelected.Remove(_itemSelected);
    _itemSelected = 0;
}

}  // namespace ScrollView
