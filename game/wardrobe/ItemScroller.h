// The wardrobe item list of a dressing step: the list view's delegate, four cells to a row, the
// "nothing" cell first and then the part's catalogue items. The makeover controller rebuilds it
// each time the panel comes up:
//   itemScroller->ClearData();
//   itemScroller->Init(catalogue.ItemCount(Steps::PartOf(step)), step);
#pragma once
#include "engine/list/ListView.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/wardrobe/BackgroundScroller.h"  // the panel's other list, driven by the controller too

namespace ScrollView {

class ItemScroller : public Engine::Component, public Engine::IListDelegate {
public:
    static constexpr float kRowHeight = 200.0f;  // reference pixels

    Engine::Ref<Engine::ListView> scroller;  // scene-set
    Engine::CellTemplate rowTemplate;        // builds an ItemCellView row

    // Empties the list view (every row destroyed).
    void ClearData();
    // A list of `i` catalogue items plus the nothing cell for dressing step `step`, scrolled to the top.
    void Init(int i, int step);
    // The chosen cell changed: every visible row moves its highlight.
    void OnItemChanged(int itemId);

    [[nodiscard]] int TotalItem() const { return _totalItem; }
    [[nodiscard]] int TotalRow() const { return _totalRow; }
    [[nodiscard]] int ListStep() const { return _step; }

    int GetNumberOfCells(Engine::ListView& list) override;
    float GetCellViewSize(Engine::ListView& list, int dataIndex) override;
    Engine::CellView* GetCellView(Engine::ListView& list, int dataIndex, int cellIndex) override;

    // While enabled the list follows the HUD's item choice; disabling clears the rows.
    void OnEnable() override;
    void OnDisable() override;

private:
    int _totalItem = 0;
    int _totalRow = 0;
    int _step = -1;
    bool _delegateSet = false;
    Engine::Ref<Core::PlayHud> _hud;  // whose event OnItemChanged is attached to
    Engine::ListenerId _itemSelected = 0;
};

}  // namespace ScrollView
