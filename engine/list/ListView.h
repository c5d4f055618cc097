// A recycling list view over a scroll area. Its delegate says how many cells there are, how long
// each one is and fills the view of each cell that comes into sight; the list keeps only the
// cells in view plus `extraCells` on each side, recycling the others through one pool per template.
//   list->SetDelegate(this);        // an IListDelegate, usually the component that owns the data
//   list->ReloadData();             // every cell measured and the visible ones filled, at the start
//   CellView* GetCellView(ListView& l, int dataIndex, int) override {
//       auto* row = static_cast<RowView*>(l.GetCellView(rowTemplate));   // pooled, or made
//       row->SetData(dataIndex);
//       return row;
//   }
//   list->JumpToDataIndex(5, 0.5f, 0.5f, true, ListView::TweenType::Linear, 0.25f);  // centres cell 5
// Cell templates are prefabs: a name registered with World::RegisterPrefab, or a factory of our
// own (CellTemplate{"Row", MakeRow}). The engine cannot copy an object, so a template is always
// something that builds a fresh view; its root object carries the CellView.
// Lengths are reference pixels along the list: top to bottom (vertical) or left to right
// (horizontal). The scroll position is the distance from the start of the content (its top or
// left edge, padding included) to the start of the view.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/event/Event.h"
#include "engine/list/CellView.h"
#include "engine/loop/World.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"

namespace Engine {

class ListView;

// What a list asks of the one who owns its data. Called during ReloadData (count and every size)
// and whenever a cell comes into sight (GetCellView).
class IListDelegate {
public:
    virtual ~IListDelegate() = default;
    virtual int GetNumberOfCells(ListView& list) = 0;
    // The cell's length along the list, reference pixels (>= 0).
    virtual float GetCellViewSize(ListView& list, int dataIndex) = 0;
    // A filled view for the cell, from list.GetCellView(template); null leaves the cell empty
    // (it is not asked again until it leaves the view and comes back, or the list reloads).
    virtual CellView* GetCellView(ListView& list, int dataIndex, int cellIndex) = 0;
};

// Where the list gets the views of one kind of cell.
struct CellTemplate {
    CellTemplate() = default;
    // A prefab registered in the world under this name.
    CellTemplate(std::string prefabName) : identifier(std::move(prefabName)) {}  // NOLINT: implicit
    CellTemplate(const char* prefabName) : identifier(prefabName) {}             // NOLINT: implicit
    // Our own factory; `id` names the pool. The factory gets the list's content as parent.
    CellTemplate(std::string id, Prefab factory) : identifier(std::move(id)), make(std::move(factory)) {}

    std::string identifier;
    Prefab make;  // none: World::Instantiate(identifier)
};

class ListView : public Component {
public:
    enum class Orientation : uint8_t { Vertical, Horizontal };
    // How a jump moves: at once, at constant speed, or along `jumpEase`.
    enum class TweenType : uint8_t { Immediate, Linear, Eased };
    // For looping lists; this list does not loop, so every direction lands on the same spot.
    enum class LoopJumpDirection : uint8_t { Closest, Up, Down };
    struct Padding {
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    };

    // Read at the next ReloadData.
    Orientation orientation = Orientation::Vertical;
    float spacing = 0.0f;  // between cells, >= 0
    // Around the cells. The sides across the list inset every cell (cells fill the list's width
    // in a vertical list, its height in a horizontal one).
    Padding padding;
    // Cells kept filled beyond each edge of the view, so that a cell is ready before it shows.
    int extraCells = 1;
    // The curve of TweenType::Eased jumps.
    Ease jumpEase = Ease::Default;
    // The scroll area the list lives in; none = the one on this object (added when missing). Its
    // content rect (made as a child "Content" of its viewport when missing) holds the cells; the
    // list sets the content's anchors, pivot and length and the area's scrolling axis. Read once,
    // at the list's first use (its Awake or the first call, whichever comes first).
    Ref<ScrollArea> scrollArea;

    // A delegate that is a component (or any Living) is dropped once it dies; any other must
    // outlive the list or be replaced first.
    void SetDelegate(IListDelegate* delegate);
    [[nodiscard]] IListDelegate* Delegate() const;

    // Recycles every cell, measures the cells anew, scrolls to `scrollPositionFactor` (0 = start,
    // 1 = end, clamped) and fills the visible cells. Stops a running jump (its jumpComplete is not
    // called) and the scroll area's inertia.
    void ReloadData(float scrollPositionFactor = 0.0f);
    // Destroys every cell view this list made (active and pooled; at the end of the frame, hidden
    // at once) and forgets the data: the list is empty until the next ReloadData. Stops a jump.
    void ClearAll();

    // Scrolls so that the point `cellOffset` along the cell (0 = its start, 1 = its end) sits at
    // `scrollerOffset` along the view (0 = start, 0.5 = middle, 1 = end).
    // - dataIndex is clamped to the cells there are; an empty list does nothing (no callback).
    // - useSpacing: the cell counts with the spacing on each side that has a neighbour, so 0/0
    //   leaves the gap before the cell in sight and 1/1 the gap after it; false: the cell's own edges.
    // - The scroll position is clamped to the content (0 .. ScrollSize()): the list never shows
    //   beyond its ends, so a cell near an end may not reach the requested spot.
    // - tweenType/tweenTime: Immediate, or a tweenTime <= 0, lands at once; Linear and Eased move
    //   over tweenTime seconds on the frame loop (the first step in this frame's tween phase).
    // - jumpComplete: once, when the list has landed (at once for an immediate jump). A jump
    //   stopped by a new jump, ReloadData, ClearAll, a drag of the list or the list being disabled
    //   never calls it.
    // - loopJumpDirection: accepted for looping lists; this list does not loop, so it is ignored.
    // - forceCalculateRange: measure every cell anew (GetNumberOfCells and GetCellViewSize) before
    //   computing the target, for sizes that changed since the last reload: the visible cells are
    //   laid out again (a changed count reloads at the current spot). Without it the sizes of the
    //   last reload are used.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0.0f, float cellOffset = 0.0f, bool useSpacing = true,
                         TweenType tweenType = TweenType::Immediate, float tweenTime = 0.0f,
                         std::function<void()> jumpComplete = {},
                         LoopJumpDirection loopJumpDirection = LoopJumpDirection::Closest,
                         bool forceCalculateRange = false);
    void StopJump();

    // RefreshCellView() on every active view, in data order.
    void RefreshActiveCellViews();
    // Calls `f` on every active view in data order (the cells in view and the extra ones).
    void ForEachActiveCell(const std::function<void(CellView&)>& f);
    // The same for the active views that are a T.
    //   list->ForEachActiveCell<ItemCellView>([&](ItemCellView& row) { row.RefreshSelectedCellView(id); });
    template <class T, class F>
    void ForEachActiveCell(F&& f) {
        ForEachActiveCell([&](CellView& c) {
            if (auto* t = dynamic_cast<T*>(&c)) f(*t);
        });
    }

    // A view for the delegate to fill: a pooled one of this template, or a new one. It comes
    // active, under the content, with dataIndex/cellIndex of the cell being asked for. Null (logged)
    // when the template cannot be built or its root has no CellView. A view taken but not returned
    // by the delegate goes back to its pool.
    CellView* GetCellView(const CellTemplate& cellTemplate);

    // Writes the scroll position (clamped to 0 .. ScrollSize()) and brings the cells in line.
    void SetScrollPosition(float position);
    [[nodiscard]] float ScrollPosition() const;
    // The furthest scroll position: content length minus view length, >= 0.
    [[nodiscard]] float ScrollSize() const;
    // ScrollPosition / ScrollSize, 0 when everything fits.
    [[nodiscard]] float NormalizedScrollPosition() const;
    [[nodiscard]] float ViewSize() const;
    [[nodiscard]] float ContentSize() const { return _contentSize; }
    [[nodiscard]] int NumberOfCells() const { return static_cast<int>(_sizes.size()); }
    // The cell's start from the start of the content, and its length (0 for an index out of range).
    [[nodiscard]] float CellPosition(int dataIndex) const;
    [[nodiscard]] float CellSize(int dataIndex) const;

    // The active view of a data index, or null.
    [[nodiscard]] CellView* GetCellViewAtDataIndex(int dataIndex) const;
    // The data indices with active cells: StartDataIndex() .. EndDataIndex(), empty when the end
    // is below the start.
    [[nodiscard]] int StartDataIndex() const { return _first; }
    [[nodiscard]] int EndDataIndex() const { return _first + static_cast<int>(_active.size()) - 1; }
    [[nodiscard]] int ActiveCellCount() const;
    [[nodiscard]] int PooledCellCount() const;
    // Every view this list made and still owns, active or pooled.
    [[nodiscard]] int OwnedCellCount() const;
    [[nodiscard]] bool IsTweening() const { return _jump && _jump->IsActive(); }

    [[nodiscard]] RectTransform* Content() const { return _content.Get(); }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    [[nodiscard]] bool Vertical() const { return orientation == Orientation::Vertical; }
    void EnsureSetup();
    void LayoutContent();
    void Measure();
    void PlaceCell(CellView& cell, int dataIndex);
    void Recycle(CellView& cell);
    void RecycleActive();
    // Brings the active cells in line with the scroll position; `refill` asks for every one anew.
    void UpdateVisible(bool refill = false);
    void VisibleRange(int& first, int& last) const;
    CellView* Fill(int dataIndex);
    void WritePosition(float position);
    void Remeasure();

    Ref<RectTransform> _content;
    ListenerId _valueListener = 0;
    bool _setUp = false;

    IListDelegate* _delegate = nullptr;
    LifeToken _delegateLife;  // null for a delegate that is not Living

    std::vector<float> _sizes;
    std::vector<float> _starts;
    float _contentSize = 0.0f;

    int _first = 0;                     // data index of _active[0]
    std::deque<Ref<CellView>> _active;  // one entry per data index in range; none = left empty
    std::unordered_map<std::string, std::vector<Ref<CellView>>> _pools;
    std::vector<Ref<CellView>> _owned;

    // While the delegate fills a cell: its indices, and the views handed out meanwhile.
    bool _filling = false;
    int _fillingIndex = -1;
    std::vector<Ref<CellView>> _handedOut;
    bool _updating = false;

    TweenPtr _jump;
};

}  // namespace Engine
