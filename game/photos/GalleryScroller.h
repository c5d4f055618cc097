// The gallery's list: the delegate of a recycling list view whose rows hold two tiles each, the
// saved photos in order and then one placeholder tile.
//   scroller->Init(galleryData->Count() + 1);   // photos + the placeholder
//   scroller->ClearData();                       // every row dropped
#pragma once
#include "engine/list/ListView.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Gallery {

class GalleryScroller : public Engine::Component, public Engine::IListDelegate {
public:
    Engine::Ref<Engine::ListView> scroller;        // scene-set
    Engine::CellTemplate galleryCellViewTemplate;  // builds a GalleryCellView row
    float cellSize = 600.0f;                       // every row's height, reference pixels

    // A list of `total` tiles (photos plus the placeholder), reloaded from its start.
    void Init(int total);
    void ClearData();

    [[nodiscard]] int TotalRow() const { return totalRow; }
    [[nodiscard]] int TotalItem() const { return totalItem; }

    int GetNumberOfCells(Engine::ListView& list) override;
    float GetCellViewSize(Engine::ListView& list, int dataIndex) override;
    Engine::CellView* GetCellView(Engine::ListView& list, int dataIndex, int cellIndex) override;

    void Start() override;

private:
    void Register();

    int totalRow = 0;
    int totalItem = 0;
    bool _registered = false;
};

}  // namespace Gallery
