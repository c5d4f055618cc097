// The view of one list cell: derive the template's root component from it, fill it in the
// delegate's GetCellView and let the list recycle it.
//   class RowView : public CellView { void RefreshCellView() override { Show(dataIndex); } };
// The list keeps dataIndex, cellIndex, cellIdentifier and active up to date; nothing else here is
// touched by the list. A recycled view keeps every field of the game's own: the delegate refills it.
#pragma once
#include <string>

#include "engine/object/Component.h"

namespace Engine {

class ListView;

class CellView : public Component {
public:
    // The template (pool) this view was made from.
    std::string cellIdentifier;
    // The data index shown, -1 while pooled. Already set while the delegate fills the view.
    int dataIndex = -1;
    // The cell index filled; the same as dataIndex (the list does not loop), -1 while pooled.
    int cellIndex = -1;
    // Showing a cell (false while waiting in its pool).
    bool active = false;

    // ListView::RefreshActiveCellViews calls this on every active view: redraw from the data.
    virtual void RefreshCellView() {}
};

}  // namespace Engine
