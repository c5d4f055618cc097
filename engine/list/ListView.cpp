/*
 * Shows a long list with few views by keeping just the cells near the scroll position filled.
 * Measure turns the delegate's sizes into _starts and _sizes, LayoutContent gives the content its
 * length, WritePosition moves it, and UpdateVisible compares the range from VisibleRange with
 * _first and _active. Views that left go to _pools, and Fill asks the delegate for the ones that
 * entered, which calls back into GetCellView. The order matters: ranges and clamps are only right
 * once the cells are measured. _filling and _updating are set while this runs, and entry points
 * that would change _active return early on them.
 */
#include "engine/list/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace Engine {

// The cast reads the object, so a delegate that is not null must be alive at this call. One that
// is not Living leaves the token null, and Delegate() then returns the raw pointer unchecked.
void ListView::SetDelegate(IListDelegate* delegate) {
    _delegate = delegate;
    auto* living = dynamic_cast<Living*>(delegate);
    _delegateLife = living ? living->GetLife() : nullptr;
}

IListDelegate* ListView::Delegate() const {
    if (_delegateLife && !_delegateLife->alive) return nullptr;
    return _delegate;
}

void ListView::Awake() { EnsureSetup(); }

void ListView::EnsureSetup() {
    if (_setUp) return;
    // Set before the work, so a call that comes back here while the objects are being made returns
    // at once.
    _setUp = true;
    ScrollArea* area = scrollArea.Get();
    if (!area) {
        area = GetGameObject().GetComponent<ScrollArea>();
        if (!area) area = GetGameObject().AddComponent<ScrollArea>();
        scrollArea = area;
    }
    RectTransform* content = area->content.Get();
    if (!content) {
        GameObject* obj = GetGameObject().GetWorld().CreateObject("Content", &area->ViewRect().GetGameObject());
        content = obj->AddComponent<RectTransform>();
        area->content = content;
    }
    _content = content;
    // The lambda holds `this`, so the id is kept for OnDestroy to remove it.
    _valueListener = area->onValueChanged.Add([this](Vector2) { UpdateVisible(); });
    LayoutContent();
    WritePosition(0.0f);
}

// Stretches the content across the list and pins its anchors and pivot to the start edge (top or
// left). Along the list the two anchors coincide, so the size delta is the length itself, and a
// longer content grows towards the end without moving the cells already placed.
void ListView::LayoutContent() {
    RectTransform* c = _content.Get();
    if (!c) return;
    if (ScrollArea* area = scrollArea.Get()) {
        area->vertical = Vertical();
        area->horizontal = !Vertical();
    }
    if (Vertical()) {
        c->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        c->SetPivot({0.5f, 1.0f});
        c->SetSizeDelta({0.0f, _contentSize});
    } else {
        c->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        c->SetPivot({0.0f, 0.5f});
        c->SetSizeDelta({_contentSize, 0.0f});
    }
}

// Lays the cells end to end: with top padding 10, sizes 50 and 30, spacing 5 and bottom padding
// 10, the starts are 10 and 65 and the content is 105 long. Negative counts, sizes and spacing
// count as 0, which keeps _starts in ascending order for the searches in VisibleRange.
void ListView::Measure() {
    IListDelegate* d = Delegate();
    const int n = d ? std::max(0, d->GetNumberOfCells(*this)) : 0;
    _sizes.assign(static_cast<size_t>(n), 0.0f);
    _starts.assign(static_cast<size_t>(n), 0.0f);
    const float gap = std::max(0.0f, spacing);
    const float startPad = Vertical() ? padding.top : padding.left;
    const float endPad = Vertical() ? padding.bottom : padding.right;
    // Summed in double: a long list's far end stays exact to well under a pixel.
    double at = startPad;
    // Without a delegate n is 0, so d is not used here when null.
    for (int i = 0; i < n; ++i) {
        const float size = std::max(0.0f, d->GetCellViewSize(*this, i));
        _starts[static_cast<size_t>(i)] = static_cast<float>(at);
        _sizes[static_cast<size_t>(i)] = size;
        at += size;
        if (i + 1 < n) at += gap;
    }
    _contentSize = static_cast<float>(at + endPad);
}

float ListView::ViewSize() const {
    const ScrollArea* area = scrollArea.Get();
    if (!area) return 0.0f;
    const Vector2 s = area->ViewRect().Size();
    return Vertical() ? s.y : s.x;
}

float ListView::ScrollSize() const { return std::max(0.0f, _contentSize - ViewSize()); }

float ListView::ScrollPosition() const {
    const RectTransform* c = _content.Get();
    if (!c) return 0.0f;
    const Vector2 p = c->AnchoredPosition();
    // Y points up, so scrolling down lifts the content to a positive y, while scrolling right
    // moves it to a negative x. WritePosition applies the same signs in reverse.
    return Vertical() ? p.y : -p.x;
}

float ListView::NormalizedScrollPosition() const {
    const float size = ScrollSize();
    return size > 0.0f ? ScrollPosition() / size : 0.0f;
}

// Neither clamps nor updates the cells: the caller passes a position in range and calls
// UpdateVisible when there are cells to bring in line.
void ListView::WritePosition(float position) {
    RectTransform* c = _content.Get();
    if (!c) return;
    c->SetAnchoredPosition(Vertical() ? Vector2{0.0f, position} : Vector2{-position, 0.0f});
}

void ListView::SetScrollPosition(float position) {
    EnsureSetup();
    WritePosition(std::clamp(position, 0.0f, ScrollSize()));
    UpdateVisible();
}

float ListView::CellPosition(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) return 0.0f;
    return _starts[static_cast<size_t>(dataIndex)];
}

float ListView::CellSize(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) return 0.0f;
    return _sizes[static_cast<size_t>(dataIndex)];
}

// Finds both ends by binary search. Three cells of 50 with spacing 10 start at 0, 60 and 120; a
// view of 55 at position 52 covers 52 to 107, which touches cell 1 alone, and extraCells = 1
// widens that to 0..2. An empty range is returned as 0..-1.
void ListView::VisibleRange(int& first, int& last) const {
    const int n = NumberOfCells();
    first = 0;
    last = -1;
    if (n == 0) return;
    const float from = ScrollPosition();
    const float to = from + ViewSize();
    // The first cell ending after the start of the view, and the last one starting before its end.
    int lo = 0, hi = n;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const size_t m = static_cast<size_t>(mid);
        // With <=, a cell that ends exactly where the view starts is out of sight. lower_bound
        // below does the same for one that starts exactly where the view ends.
        if (_starts[m] + _sizes[m] <= from) lo = mid + 1;
        else hi = mid;
    }
    const int firstSeen = lo;
    const int lastSeen = static_cast<int>(std::lower_bound(_starts.begin(), _starts.end(), to) - _starts.begin()) - 1;
    const int extra = std::max(0, extraCells);
    first = std::max(0, firstSeen - extra);
    last = std::min(n - 1, lastSeen + extra);
    // Happens when the content is scrolled past its last cell with extraCells at 0: first is then
    // n and last n - 1.
    if (last < first) {
        first = 0;
        last = -1;
    }
}

void ListView::UpdateVisible(bool refill) {
    // A delegate may scroll the list from inside GetCellView. The content moves, but the cells are
    // left alone until a later call, such as the one in LateUpdate.
    if (!_setUp || _updating || _filling) return;
    int lo = 0, hi = -1;
    VisibleRange(lo, hi);
    // An empty list gives 0 and -1 here, the same as an empty range, so nothing is done for it.
    const int oldLo = _first, oldHi = EndDataIndex();
    if (!refill && lo == oldLo && hi == oldHi) return;
    _updating = true;

    // Recycle first, so the cells coming into view reuse the ones that left it.
    const int count = hi >= lo ? hi - lo + 1 : 0;
    std::deque<Ref<CellView>> next(static_cast<size_t>(count));
    // Marks the slots carried over, even those holding no view. Testing the reference instead
    // would ask the delegate again on each change of range for a cell it left empty.
    std::vector<char> have(static_cast<size_t>(count), 0);
    // Going from 2..5 to 4..7, entries 2 and 3 of _active move to slots 0 and 1, the views of
    // cells 2 and 3 are pooled, and cells 6 and 7 are filled below.
    for (size_t k = 0; k < _active.size(); ++k) {
        const int index = oldLo + static_cast<int>(k);
        const bool keep = !refill && index >= lo && index <= hi;
        if (keep) {
            next[static_cast<size_t>(index - lo)] = _active[k];
            have[static_cast<size_t>(index - lo)] = 1;
        } else if (CellView* c = _active[k].Get()) {
            Recycle(*c);
        }
    }
    // In place before the fills, so lookups by data index already answer for the new range while
    // the delegate runs.
    _active = std::move(next);
    _first = count > 0 ? lo : 0;
    for (int i = lo; i <= hi; ++i) {
        const size_t k = static_cast<size_t>(i - lo);
        if (!have[k]) _active[k] = Fill(i);
    }
    // Sibling order follows data order (dumps, drawing overlap).
    for (auto& r : _active) {
        // Moving each one to the end in ascending order leaves them sorted, after the pooled views
        // that stay under the content.
        if (CellView* c = r.Get()) c->GetTransform().SetAsLastSibling();
    }
    _updating = false;
}

// Runs the delegate for one cell and settles what it took: the returned view is placed, the others
// go back to their pool. Null leaves the slot empty.
CellView* ListView::Fill(int dataIndex) {
    IListDelegate* d = Delegate();
    if (!d) return nullptr;
    _filling = true;
    _fillingIndex = dataIndex;
    _handedOut.clear();
    CellView* cell = d->GetCellView(*this, dataIndex, dataIndex);
    _filling = false;
    _fillingIndex = -1;
    bool handedOut = false;
    std::vector<Ref<CellView>> taken = std::move(_handedOut);
    _handedOut.clear();
    for (auto& r : taken) {
        CellView* h = r.Get();
        if (!h) continue;
        // GetCellView has already marked these views active, so only this match tells a fresh view
        // from one in use.
        if (h == cell) handedOut = true;
        else Recycle(*h);  // taken but not returned
    }
    if (!cell || !cell->IsAlive() || !_content) return nullptr;
    // Accepting such a view would put it in two slots of _active and move it away from the cell it
    // shows.
    if (!handedOut && cell->active) {
        Log::Error("list", "the delegate returned for cell ", dataIndex, " a view already showing cell ",
                   cell->dataIndex);
        return nullptr;
    }
    GameObject& obj = cell->GetGameObject();
    Transform* content = &_content->GetTransform();
    if (obj.GetTransform().Parent() != content) obj.GetTransform().SetParent(content);
    // Written again for a view the delegate returned without taking it from GetCellView during
    // this fill.
    cell->dataIndex = dataIndex;
    cell->cellIndex = dataIndex;
    cell->active = true;
    obj.SetActive(true);
    PlaceCell(*cell, dataIndex);
    return cell;
}

// Positions a view from the measured start and size, so Measure must have run. The cell stretches
// across the content less the padding: in a content 300 wide with left 20 and right 10, the width
// is 270 and the centre shifts by 5, which leaves exactly 20 and 10 at the sides. Y points up,
// hence -start, and bottom minus top in the horizontal case.
void ListView::PlaceCell(CellView& cell, int dataIndex) {
    GameObject& obj = cell.GetGameObject();
    RectTransform* rt = RectTransform::Of(obj);
    if (!rt) rt = obj.AddComponent<RectTransform>();
    const float start = CellPosition(dataIndex), size = CellSize(dataIndex);
    if (Vertical()) {
        rt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rt->SetPivot({0.5f, 1.0f});
        rt->SetSizeDelta({-(padding.left + padding.right), size});
        rt->SetAnchoredPosition({(padding.left - padding.right) * 0.5f, -start});
    } else {
        rt->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        rt->SetPivot({0.0f, 0.5f});
        rt->SetSizeDelta({size, -(padding.top + padding.bottom)});
        rt->SetAnchoredPosition({start, (padding.bottom - padding.top) * 0.5f});
    }
}

CellView* ListView::GetCellView(const CellTemplate& cellTemplate) {
    EnsureSetup();
    RectTransform* content = _content.Get();
    if (!content) return nullptr;
    auto& pool = _pools[cellTemplate.identifier];
    CellView* cell = nullptr;
    while (!cell && !pool.empty()) {
        cell = pool.back().Get();
        pool.pop_back();
        // An object waiting to be destroyed can still be reached through its reference, so it is
        // passed over like a dead one.
        if (cell && cell->GetGameObject().IsDestroyRequested()) cell = nullptr;
    }
    if (!cell) {
        World& world = GetGameObject().GetWorld();
        Transform* parent = &content->GetTransform();
        GameObject* obj = cellTemplate.make ? cellTemplate.make(world, parent)
                                            : world.Instantiate(cellTemplate.identifier, parent);
        if (!obj) {
            Log::Error("list", "cell template ", cellTemplate.identifier, " built nothing");
            return nullptr;
        }
        cell = obj->GetComponent<CellView>();
        if (!cell) {
            Log::Error("list", "cell template ", cellTemplate.identifier, " has no CellView on its root object");
            // Hidden now, as the object lives on until the end of the frame.
            obj->SetActive(false);
            world.Destroy(obj);
            return nullptr;
        }
        if (!RectTransform::Of(*obj)) obj->AddComponent<RectTransform>();
        // Dead references are dropped whenever a view is made, so _owned does not grow with views
        // destroyed elsewhere.
        std::erase_if(_owned, [](const Ref<CellView>& r) { return !r; });
        _owned.emplace_back(cell);
    }
    // Recycle picks the pool by this name.
    cell->cellIdentifier = cellTemplate.identifier;
    // Recycle skips inactive views, so without this a view taken but not returned would never
    // reach its pool.
    cell->active = true;
    // Outside a fill the index is -1 and the view is not noted in _handedOut: the list does not
    // pool it by itself, though ClearAll destroys it through _owned.
    cell->dataIndex = _filling ? _fillingIndex : -1;
    cell->cellIndex = cell->dataIndex;
    GameObject& obj = cell->GetGameObject();
    if (obj.GetTransform().Parent() != &content->GetTransform()) obj.GetTransform().SetParent(&content->GetTransform());
    obj.SetActive(true);
    if (_filling) _handedOut.emplace_back(cell);
    return cell;
}

void ListView::Recycle(CellView& cell) {
    // A second entry in the pool would hand the same view to two cells.
    if (!cell.active) return;  // already pooled
    cell.active = false;
    cell.dataIndex = -1;
    cell.cellIndex = -1;
    cell.GetGameObject().SetActive(false);
    _pools[cell.cellIdentifier].emplace_back(&cell);
}

void ListView::RecycleActive() {
    // The list is emptied before the first view is switched off, so code run by that finds no
    // half-recycled range.
    std::deque<Ref<CellView>> active = std::move(_active);
    _active.clear();
    _first = 0;
    for (auto& r : active) {
        if (CellView* c = r.Get()) Recycle(*c);
    }
}

void ListView::ReloadData(float scrollPositionFactor) {
    EnsureSetup();
    if (_filling || _updating) {
        Log::Error("list", "ReloadData while the list is filling a cell is ignored");
        return;
    }
    // A running jump or leftover inertia would move the list away from the position written below.
    StopJump();
    if (ScrollArea* area = scrollArea.Get()) area->StopMovement();
    RecycleActive();
    Measure();
    LayoutContent();
    // Needs the new content length: with 1000 of content, a view of 400 and a factor of 0.5, the
    // position is 0.5 * 600 = 300.
    WritePosition(Clamp01(scrollPositionFactor) * ScrollSize());
    UpdateVisible(true);
}

// Measures again while staying at the current spot. With the same count the active views keep
// their data and are only moved; with another count an index may mean other data, so they are
// pooled and filled anew.
void ListView::Remeasure() {
    IListDelegate* d = Delegate();
    const int n = d ? std::max(0, d->GetNumberOfCells(*this)) : 0;
    const float position = ScrollPosition();
    const bool sameCount = n == NumberOfCells();
    if (!sameCount) RecycleActive();
    Measure();
    LayoutContent();
    // The content may have shrunk: at position 500 with a view of 400, a new length of 600 brings
    // the list back to 200.
    WritePosition(std::clamp(position, 0.0f, ScrollSize()));
    if (sameCount) {
        for (size_t k = 0; k < _active.size(); ++k) {
            if (CellView* c = _active[k].Get()) PlaceCell(*c, _first + static_cast<int>(k));
        }
    }
    UpdateVisible(!sameCount);
}

void ListView::ClearAll() {
    EnsureSetup();
    if (_filling || _updating) {
        Log::Error("list", "ClearAll while the list is filling a cell is ignored");
        return;
    }
    StopJump();
    if (ScrollArea* area = scrollArea.Get()) area->StopMovement();
    World& world = GetGameObject().GetWorld();
    // _owned reaches active and pooled views alike, as well as those taken outside a fill.
    std::vector<Ref<CellView>> owned = std::move(_owned);
    _owned.clear();
    for (auto& r : owned) {
        if (CellView* c = r.Get()) {
            // ForEachActiveCell tests this flag, so a walk in progress skips views that are only
            // waiting to be destroyed.
            c->active = false;
            GameObject& obj = c->GetGameObject();
            obj.SetActive(false);
            world.Destroy(&obj);
        }
    }
    _pools.clear();
    _active.clear();
    _first = 0;
    _sizes.clear();
    _starts.clear();
    // The same length Measure gives for no cells.
    _contentSize = Vertical() ? padding.top + padding.bottom : padding.left + padding.right;
    LayoutContent();
    WritePosition(0.0f);
}

void ListView::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                               TweenType tweenType, float tweenTime, std::function<void()> jumpComplete,
                               LoopJumpDirection /*loopJumpDirection: the list does not loop*/,
                               bool forceCalculateRange) {
    EnsureSetup();
    if (_filling || _updating) {
        Log::Error("list", "JumpToDataIndex while the list is filling a cell is ignored");
        return;
    }
    if (forceCalculateRange) Remeasure();
    const int n = NumberOfCells();
    if (n == 0) return;
    StopJump();
    const int i = std::clamp(dataIndex, 0, n - 1);
    float start = _starts[static_cast<size_t>(i)];
    float size = _sizes[static_cast<size_t>(i)];
    // Widens the cell by its gaps. A middle cell at 500, 50 long, with spacing 10 becomes 490 and
    // 70; with both offsets at 0.5 and a view of 200 the target is 490 + 35 - 100 = 425. Padding
    // is not counted, so the first cell keeps its start and the last one its end.
    if (useSpacing) {
        const float gap = std::max(0.0f, spacing);
        if (i > 0) {
            start -= gap;
            size += gap;
        }
        if (i < n - 1) size += gap;
    }
    const float target = std::clamp(start + cellOffset * size - scrollerOffset * ViewSize(), 0.0f, ScrollSize());
    if (ScrollArea* area = scrollArea.Get()) area->StopMovement();

    // A list already within 0.001 of the target also lands at once, so jumpComplete is called
    // before this method returns.
    const bool immediate = tweenType == TweenType::Immediate || tweenTime <= 0.0f ||
                           std::abs(target - ScrollPosition()) < 1e-3f;
    if (immediate) {
        SetScrollPosition(target);
        if (jumpComplete) jumpComplete();
        return;
    }
    TweenDef def;
    def.duration = tweenTime;
    def.ease = tweenType == TweenType::Linear ? Ease::Linear : jumpEase;
    // Each step goes through SetScrollPosition, so cells are filled and recycled along the way.
    _jump = Tween::To<float>(GetLife(), [this] { return ScrollPosition(); }, [this](float v) { SetScrollPosition(v); },
                             target, def);
    _jump->OnComplete([this, done = std::move(jumpComplete)] {
        // Cleared before the callback, which may start another jump: clearing afterwards would
        // drop that new one.
        _jump.reset();
        if (done) done();
    });
}

void ListView::StopJump() {
    if (!_jump) return;
    TweenPtr jump = std::move(_jump);
    // Emptied before Kill, so anything called from there sees no jump running.
    _jump.reset();
    jump->Kill();
}

void ListView::RefreshActiveCellViews() {
    ForEachActiveCell([](CellView& c) { c.RefreshCellView(); });
}

void ListView::ForEachActiveCell(const std::function<void(CellView&)>& f) {
    // A copy: a call may scroll, reload or clear the list.
    const std::vector<Ref<CellView>> active(_active.begin(), _active.end());
    for (const auto& r : active) {
        CellView* c = r.Get();
        // A view pooled by an earlier call is still alive, so both tests are needed.
        if (c && c->active) f(*c);
    }
}

// Null for an index outside the active range and also for a cell the delegate left empty.
CellView* ListView::GetCellViewAtDataIndex(int dataIndex) const {
    const int k = dataIndex - _first;
    if (k < 0 || k >= static_cast<int>(_active.size())) return nullptr;
    return _active[static_cast<size_t>(k)].Get();
}

// Counts views, not slots: range 3..6 with one cell left empty gives 3.
int ListView::ActiveCellCount() const {
    int n = 0;
    for (const auto& r : _active) n += r ? 1 : 0;
    return n;
}

int ListView::PooledCellCount() const {
    int n = 0;
    for (const auto& [id, pool] : _pools) {
        for (const auto& r : pool) n += r ? 1 : 0;
    }
    return n;
}

int ListView::OwnedCellCount() const {
    int n = 0;
    for (const auto& r : _owned) n += r ? 1 : 0;
    return n;
}

// Catches what no scroll event reports, such as a resized view or a scroll made during a fill.
// While the range stays the same, UpdateVisible returns early.
void ListView::LateUpdate() {
    if (!_setUp) return;
    // The finger takes over from a running jump.
    if (IsTweening()) {
        if (ScrollArea* area = scrollArea.Get(); area && area->IsDragging()) StopJump();
    }
    UpdateVisible();
}

void ListView::OnDisable() { StopJump(); }

void ListView::OnDestroy() {
    StopJump();
    // The listener holds `this` and must not outlive the list.
    if (ScrollArea* area = scrollArea.Get()) area->onValueChanged.Remove(_valueListener);
}

}  // namespace Engine
