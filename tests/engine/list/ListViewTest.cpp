#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/log/Log.h"
#include "ListFixture.h"

using Engine::CellView;
using Engine::ListView;

namespace {

// The layout computed the plain way, for any list: where every cell starts and which cells
// should be alive at a scroll position (those overlapping the view, plus one on each side).
struct Reference {
    std::vector<float> starts, sizes;

    Reference(const TestDelegate& d, float spacing, float padStart) {
        double at = padStart;
        for (int i = 0; i < d.count; ++i) {
            starts.push_back(static_cast<float>(at));
            sizes.push_back(d.size(i));
            at += d.size(i) + spacing;
        }
    }
    std::pair<int, int> Alive(float pos, float view) const {
        int first = -1, last = -1;
        for (int i = 0; i < static_cast<int>(starts.size()); ++i) {
            const bool seen = starts[i] + sizes[i] > pos && starts[i] < pos + view;
            if (seen && first < 0) first = i;
            if (seen) last = i;
        }
        if (first < 0) return {0, -1};
        return {std::max(0, first - 1), std::min(static_cast<int>(starts.size()) - 1, last + 1)};
    }
};

struct LayoutCase {
    const char* name;
    bool horizontal;
    float spacing;
    ListView::Padding padding;
    float (*size)(int);
};

float Uniform(int) { return 100.0f; }
float Mixed(int i) { return 50.0f + 50.0f * static_cast<float>(i % 3); }

}  // namespace

class ListSweep : public ListFixture, public ::testing::WithParamInterface<LayoutCase> {
protected:
    void SetUp() override {
        const LayoutCase& c = GetParam();
        if (c.horizontal) Horizontal();
        list->spacing = c.spacing;
        list->padding = c.padding;
        data.size = c.size;
        data.count = 10000;
    }
    [[nodiscard]] float PadStart() const {
        return GetParam().horizontal ? GetParam().padding.left : GetParam().padding.top;
    }

    // The live cells are exactly the reference's, each showing its own index at its own place.
    void ExpectCellsMatch(const Reference& ref) {
        const float pos = list->ScrollPosition();
        const auto [lo, hi] = ref.Alive(pos, list->ViewSize());
        ASSERT_EQ(list->StartDataIndex(), lo) << "at " << pos;
        ASSERT_EQ(list->EndDataIndex(), hi) << "at " << pos;
        const ListView::Padding& pad = GetParam().padding;
        const float crossStart = GetParam().horizontal ? pad.top : pad.left;
        const float crossLength = GetParam().horizontal ? 600.0f - pad.top - pad.bottom : 600.0f - pad.left - pad.right;
        std::set<int> shown;
        for (NumberCell* c : world.FindObjectsOfType<NumberCell>()) {  // active ones only
            ASSERT_TRUE(c->active);
            ASSERT_EQ(c->shown, c->dataIndex) << "a recycled view refilled for its new index";
            ASSERT_GE(c->dataIndex, lo);
            ASSERT_LE(c->dataIndex, hi);
            const Span s = InView(*c);
            ASSERT_NEAR(s.start, ref.starts[c->dataIndex] - pos, 0.5f) << "cell " << c->dataIndex << " at " << pos;
            ASSERT_NEAR(s.length, ref.sizes[c->dataIndex], 0.05f);
            ASSERT_NEAR(s.crossStart, crossStart, 0.05f);
            ASSERT_NEAR(s.crossLength, crossLength, 0.05f);
            shown.insert(c->dataIndex);
        }
        ASSERT_EQ(static_cast<int>(shown.size()), hi - lo + 1);
    }
};

// A 10,000-cell list keeps only the cells in view plus one on each side, wherever it is scrolled,
// and makes no more views than the largest such range needed (the ones leaving are reused).
TEST_P(ListSweep, OnlyTheCellsInSightLiveWhileScrolling) {
    list->ReloadData();
    world.Step();
    const Reference ref(data, GetParam().spacing, PadStart());
    const float padEnd = GetParam().horizontal ? GetParam().padding.right : GetParam().padding.bottom;
    EXPECT_NEAR(list->ContentSize(), ref.starts.back() + ref.sizes.back() + padEnd, 0.5f);
    EXPECT_EQ(data.asked.size(), static_cast<size_t>(list->EndDataIndex() + 1));

    int mostAlive = 0;
    auto visit = [&](float pos) {
        const auto [oldLo, oldHi] = std::pair{list->StartDataIndex(), list->EndDataIndex()};
        const size_t askedBefore = data.asked.size();
        list->SetScrollPosition(pos);
        world.Step();
        ExpectCellsMatch(ref);
        // Only the cells that came into the range were asked for, each once.
        std::vector<int> entered;
        for (int i = list->StartDataIndex(); i <= list->EndDataIndex(); ++i) {
            if (i < oldLo || i > oldHi) entered.push_back(i);
        }
        std::vector<int> asked(data.asked.begin() + static_cast<long>(askedBefore), data.asked.end());
        std::sort(asked.begin(), asked.end());
        ASSERT_EQ(asked, entered) << "at " << pos;
        mostAlive = std::max(mostAlive, list->ActiveCellCount());
        ASSERT_EQ(LiveCells(), mostAlive) << "views made only when the range outgrows every earlier one";
        ASSERT_EQ(list->OwnedCellCount(), mostAlive);
    };
    for (float p = 0.0f; p < 3000.0f; p += 13.0f) visit(p);
    for (float p = 3000.0f; p < list->ScrollSize(); p += 997.0f) visit(p);
    visit(list->ScrollSize());
    for (float p = list->ScrollSize(); p > 0.0f; p -= 4999.0f) visit(p);
    visit(0.0f);
    EXPECT_LE(mostAlive, GetParam().size == Uniform ? 13 : 20);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ListSweep,
    ::testing::Values(LayoutCase{"VerticalUniform", false, 0.0f, {}, Uniform},
                      LayoutCase{"VerticalSpacedPadded", false, 10.0f, {5.0f, 15.0f, 20.0f, 30.0f}, Mixed},
                      LayoutCase{"HorizontalUniform", true, 0.0f, {}, Uniform},
                      LayoutCase{"HorizontalSpacedPadded", true, 10.0f, {20.0f, 30.0f, 5.0f, 15.0f}, Mixed}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

// The finger drags the content through the scroll area, inertia carries it on, and the cells
// follow every frame.
TEST_F(ListFixture, DraggingAndInertiaKeepTheCellsInStep) {
    data.count = 10000;
    list->ReloadData();
    world.Step();
    const Reference ref(data, 0.0f, 0.0f);
    auto check = [&] {
        const auto [lo, hi] = ref.Alive(list->ScrollPosition(), list->ViewSize());
        ASSERT_EQ(list->StartDataIndex(), lo);
        ASSERT_EQ(list->EndDataIndex(), hi);
        for (int i = lo; i <= hi; ++i) {
            auto* c = dynamic_cast<NumberCell*>(list->GetCellViewAtDataIndex(i));
            ASSERT_NE(c, nullptr);
            ASSERT_EQ(c->shown, i);
            ASSERT_NEAR(InView(*c).start, ref.starts[i] - list->ScrollPosition(), 0.5f);
        }
    };
    // The list's view is centred on the 1080 x 1920 canvas: x 240..840, y 460..1460.
    const float x = 540.0f;
    float y = 1400.0f;
    Press({x, y});
    for (int f = 0; f < 10; ++f) {
        y -= 60.0f;  // upwards: the content follows, showing cells further down
        Move({x, y});
        check();
    }
    Release({x, y});
    const float released = list->ScrollPosition();
    EXPECT_GT(released, 400.0f);
    for (int f = 0; f < 60; ++f) {
        world.Step();
        check();
    }
    EXPECT_GT(list->ScrollPosition(), released + 100.0f) << "inertia carried the list on";
    EXPECT_LE(LiveCells(), 13);
}

// ReloadData lands at its factor of the scroll range (clamped), asks anew for every visible cell,
// and reuses the views it already has.
TEST_F(ListFixture, ReloadLandsAtItsFactorAndReusesViews) {
    data.count = 50;  // 5,000 px of content in a 1,000 px view
    struct Row {
        float factor, expected;
    };
    const Row rows[] = {{0.0f, 0.0f}, {0.5f, 2000.0f}, {1.0f, 4000.0f}, {-1.0f, 0.0f}, {2.0f, 4000.0f}, {0.25f, 1000.0f}};
    int views = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.factor);
        data.asked.clear();
        list->ReloadData(r.factor);
        EXPECT_FLOAT_EQ(list->ScrollPosition(), r.expected);
        const int first = static_cast<int>(r.expected / 100.0f);
        EXPECT_EQ(list->StartDataIndex(), std::max(0, first - 1));
        EXPECT_EQ(list->EndDataIndex(), std::min(49, first + 10));
        EXPECT_EQ(static_cast<int>(data.asked.size()), list->ActiveCellCount()) << "every visible cell asked anew";
        auto* c = dynamic_cast<NumberCell*>(list->GetCellViewAtDataIndex(first));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->shown, first);
        EXPECT_NEAR(InView(*c).start, 0.0f, 0.01f);
        views = std::max(views, list->ActiveCellCount());
        EXPECT_EQ(LiveCells(), views);
    }

    // Fewer cells than the view holds: everything fits, the spare views wait hidden in the pool.
    data.count = 3;
    list->ReloadData(1.0f);
    EXPECT_FLOAT_EQ(list->ScrollSize(), 0.0f);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
    EXPECT_EQ(list->ActiveCellCount(), 3);
    EXPECT_EQ(world.FindObjectsOfType<NumberCell>().size(), 3u);
    EXPECT_EQ(LiveCells(), views);

    data.count = 0;
    list->ReloadData();
    EXPECT_EQ(list->ActiveCellCount(), 0);
    EXPECT_TRUE(world.FindObjectsOfType<NumberCell>().empty());
}

// A jump puts the requested point of the cell at the requested point of the view, within the
// ends of the content; the index is clamped to the cells there are.
TEST_F(ListFixture, JumpLandsTheCellWhereTheOffsetsSay) {
    data.count = 10000;
    list->spacing = 10.0f;
    list->padding = {0.0f, 0.0f, 20.0f, 30.0f};
    list->ReloadData();
    struct Row {
        int index;
        float scrollerOffset, cellOffset;
        bool useSpacing;
        int landed;        // the cell that moves
        float cellStart;   // where it starts in the view
    };
    const Row rows[] = {
        {5000, 0.0f, 0.0f, false, 5000, 0.0f},
        {5000, 0.0f, 0.0f, true, 5000, 10.0f},     // the gap before it in sight
        {5000, 0.5f, 0.5f, false, 5000, 450.0f},   // centred
        {5000, 0.5f, 0.5f, true, 5000, 450.0f},    // centred either way
        {5000, 1.0f, 1.0f, false, 5000, 900.0f},   // its end at the view's end
        {5000, 1.0f, 1.0f, true, 5000, 890.0f},    // and the gap after it
        {5000, 0.25f, 0.0f, false, 5000, 250.0f},
        {0, 0.5f, 0.5f, true, 0, 20.0f},           // cannot scroll before the start: padding shows
        {9999, 0.0f, 0.0f, true, 9999, 870.0f},    // nor past the end
        {-3, 0.0f, 0.0f, false, 0, 0.0f},          // clamped to the first cell
        {12345, 1.0f, 1.0f, false, 9999, 900.0f},  // clamped to the last cell
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.index << " " << r.scrollerOffset << "/" << r.cellOffset << " spacing "
                                        << r.useSpacing);
        int completes = 0;
        list->JumpToDataIndex(r.index, r.scrollerOffset, r.cellOffset, r.useSpacing, ListView::TweenType::Immediate,
                              0.0f, [&] { ++completes; });
        EXPECT_EQ(completes, 1);
        world.Step();
        CellView* c = list->GetCellViewAtDataIndex(r.landed);
        ASSERT_NE(c, nullptr);
        EXPECT_NEAR(InView(*c).start, r.cellStart, 0.5f);
        EXPECT_EQ(dynamic_cast<NumberCell*>(c)->shown, r.landed);
    }
}

TEST_F(ListFixture, HorizontalJumpCentresTheCell) {
    Horizontal();
    data.count = 14;
    list->spacing = 20.0f;
    list->ReloadData();
    list->JumpToDataIndex(5, 0.5f, 0.5f);
    CellView* c = list->GetCellViewAtDataIndex(5);
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(InView(*c).start + 50.0f, 500.0f, 0.01f);
}

// A tweened jump moves over its time on the frame loop: at constant speed (Linear) or along the
// ease, then calls its completion once, on the frame it lands.
TEST_F(ListFixture, TweenedJumpMovesOverItsTimeThenCompletes) {
    data.count = 10000;
    struct Row {
        ListView::TweenType type;
        bool speedsDown;
    };
    for (const Row& r : {Row{ListView::TweenType::Linear, false}, Row{ListView::TweenType::Eased, true}}) {
        SCOPED_TRACE(static_cast<int>(r.type));
        list->ReloadData();
        world.Step();
        int completes = 0;
        list->JumpToDataIndex(100, 0.5f, 0.5f, true, r.type, 0.25f, [&] { ++completes; });
        const float target = 100 * 100.0f + 50.0f - 500.0f;
        std::vector<float> positions{list->ScrollPosition()};
        for (int f = 0; f < 20 && list->IsTweening(); ++f) {
            EXPECT_EQ(completes, 0);
            world.Step();
            positions.push_back(list->ScrollPosition());
        }
        EXPECT_FALSE(list->IsTweening());
        EXPECT_EQ(completes, 1);
        EXPECT_FLOAT_EQ(positions.back(), target);
        // 0.25 s at 60 frames a second.
        EXPECT_GE(positions.size(), 15u);
        EXPECT_LE(positions.size(), 17u);
        std::vector<float> steps;
        for (size_t i = 1; i < positions.size(); ++i) {
            if (positions[i] != positions[i - 1]) steps.push_back(positions[i] - positions[i - 1]);
        }
        ASSERT_GE(steps.size(), 10u);
        for (float s : steps) EXPECT_GT(s, 0.0f);
        if (r.speedsDown) {
            EXPECT_GT(steps.front(), 3.0f * steps.back());
        } else {
            for (float s : steps) EXPECT_NEAR(s, steps.front(), 1.0f);
        }
        CellView* c = list->GetCellViewAtDataIndex(100);
        ASSERT_NE(c, nullptr);
        EXPECT_NEAR(InView(*c).start, 450.0f, 0.5f);
        world.StepFrames(10);
        EXPECT_EQ(completes, 1);
    }
}

// A jump stopped part-way never calls its completion: a new jump, a reload, a clear or the finger
// taking the list stops it where it is.
TEST_F(ListFixture, StoppedJumpNeverCompletes) {
    struct Row {
        const char* what;
        std::function<void()> interrupt;
    };
    const Row rows[] = {
        {"new jump", [this] { list->JumpToDataIndex(3); }},
        {"reload", [this] { list->ReloadData(); }},
        {"clear", [this] { list->ClearAll(); }},
        {"drag",
         [this] {
             Press({540.0f, 1200.0f});
             Move({540.0f, 1150.0f});
             Move({540.0f, 1100.0f});
         }},
        {"disable", [this] { list->GetGameObject().SetActive(false); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        list->GetGameObject().SetActive(true);
        Engine::Input::Reset();
        events.Reset();
        data.count = 1000;
        list->ReloadData();
        int completes = 0;
        list->JumpToDataIndex(500, 0.0f, 0.0f, false, ListView::TweenType::Linear, 0.5f, [&] { ++completes; });
        world.StepFrames(5);
        ASSERT_TRUE(list->IsTweening());
        r.interrupt();
        world.StepFrames(60);
        EXPECT_FALSE(list->IsTweening());
        EXPECT_EQ(completes, 0);
        EXPECT_LT(list->ScrollPosition(), 500 * 100.0f);
        if (std::string(r.what) == "drag") Release({540.0f, 1100.0f});
    }
}

// On an empty list a jump does nothing at all, whatever it asks for.
TEST_F(ListFixture, JumpOnAnEmptyListDoesNothing) {
    list->ReloadData();
    int completes = 0;
    list->JumpToDataIndex(3, 0.5f, 0.5f, true, ListView::TweenType::Immediate, 0.0f, [&] { ++completes; });
    list->JumpToDataIndex(0, 0.0f, 0.0f, true, ListView::TweenType::Linear, 0.25f, [&] { ++completes; });
    EXPECT_FALSE(list->IsTweening());
    world.StepFrames(30);
    EXPECT_EQ(completes, 0);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
    EXPECT_EQ(LiveCells(), 0);
    EXPECT_TRUE(data.asked.empty());

    // Cleared data counts as empty too, even though the delegate has cells.
    data.count = 20;
    list->ReloadData();
    list->ClearAll();
    list->JumpToDataIndex(10, 0.0f, 0.0f, true, ListView::TweenType::Immediate, 0.0f, [&] { ++completes; });
    EXPECT_EQ(completes, 0);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
}

// forceCalculateRange measures the cells anew before the jump: grown cells are laid out again and
// the jump lands by the new sizes.
TEST_F(ListFixture, ForcedRangeJumpUsesTheNewSizes) {
    data.count = 100;
    list->ReloadData();
    data.size = [](int) { return 200.0f; };
    list->JumpToDataIndex(20, 0.0f, 0.0f, false, ListView::TweenType::Immediate, 0.0f, {},
                          ListView::LoopJumpDirection::Closest, true);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 4000.0f);
    EXPECT_FLOAT_EQ(list->ContentSize(), 20000.0f);
    for (int i = list->StartDataIndex(); i <= list->EndDataIndex(); ++i) {
        CellView* c = list->GetCellViewAtDataIndex(i);
        ASSERT_NE(c, nullptr);
        EXPECT_NEAR(InView(*c).start, static_cast<float>(i) * 200.0f - 4000.0f, 0.5f);
        EXPECT_NEAR(InView(*c).length, 200.0f, 0.01f);
    }
    // A changed count reloads where the list is.
    data.count = 30;
    list->JumpToDataIndex(25, 0.0f, 0.0f, false, ListView::TweenType::Immediate, 0.0f, {},
                          ListView::LoopJumpDirection::Closest, true);
    EXPECT_EQ(list->NumberOfCells(), 30);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 5000.0f);
    EXPECT_EQ(list->EndDataIndex(), 29);
}

// RefreshActiveCellViews and ForEachActiveCell reach every active view once, in data order, and
// never a pooled one.
TEST_F(ListFixture, RefreshReachesEveryActiveCell) {
    data.count = 100;
    list->ReloadData();
    list->SetScrollPosition(2550.0f);  // views recycled on the way: some wait in the pool
    list->SetScrollPosition(1000.0f);
    ASSERT_GT(list->PooledCellCount(), 0);
    list->RefreshActiveCellViews();
    std::vector<int> visited;
    list->ForEachActiveCell([&](CellView& c) { visited.push_back(c.dataIndex); });
    std::vector<int> typed;
    list->ForEachActiveCell<NumberCell>([&](NumberCell& c) { typed.push_back(c.shown); });
    int others = 0;
    list->ForEachActiveCell<OtherCell>([&](OtherCell&) { ++others; });

    std::vector<int> expected;
    for (int i = list->StartDataIndex(); i <= list->EndDataIndex(); ++i) expected.push_back(i);
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(typed, expected);
    EXPECT_EQ(others, 0);
    for (NumberCell* c : world.FindObjectsOfType<NumberCell>(true)) {
        EXPECT_EQ(c->refreshes, c->active ? 1 : 0) << "cell " << c->dataIndex;
    }
}

// One pool per template: a list mixing two kinds of rows (one a prefab, one our own factory)
// never hands a view of one kind out for the other.
TEST_F(ListFixture, EachTemplateHasItsOwnPool) {
    struct Mixed : Engine::IListDelegate {
        Engine::CellTemplate other{"Other", [](Engine::World& w, Engine::Transform* parent) {
                                       Engine::GameObject* o = w.CreateObject("Other", parent);
                                       o->AddComponent<OtherCell>();
                                       return o;
                                   }};
        int GetNumberOfCells(ListView&) override { return 1000; }
        float GetCellViewSize(ListView&, int) override { return 100.0f; }
        CellView* GetCellView(ListView& list, int dataIndex, int) override {
            if (dataIndex % 2 == 1) return list.GetCellView(other);
            auto* c = dynamic_cast<NumberCell*>(list.GetCellView("Row"));
            if (c) c->SetData(dataIndex);
            return c;
        }
    } mixed;
    list->SetDelegate(&mixed);
    list->ReloadData();
    for (float p = 0.0f; p < 20000.0f; p += 130.0f) {
        list->SetScrollPosition(p);
        for (int i = list->StartDataIndex(); i <= list->EndDataIndex(); ++i) {
            CellView* c = list->GetCellViewAtDataIndex(i);
            ASSERT_NE(c, nullptr);
            ASSERT_EQ(c->cellIdentifier, i % 2 ? "Other" : "Row");
            ASSERT_NE(i % 2 ? dynamic_cast<OtherCell*>(c) : dynamic_cast<CellView*>(dynamic_cast<NumberCell*>(c)), nullptr);
        }
    }
    EXPECT_LE(LiveCells(), 14);
}

// ClearAll hides every view at once, destroys them at the end of the frame and forgets the data;
// the next reload makes new views.
TEST_F(ListFixture, ClearAllDropsEveryViewAndTheData) {
    data.count = 100;
    list->ReloadData();
    list->SetScrollPosition(3000.0f);
    ASSERT_GT(LiveCells(), 0);
    list->ClearAll();
    EXPECT_EQ(list->NumberOfCells(), 0);
    EXPECT_EQ(list->ActiveCellCount(), 0);
    EXPECT_EQ(list->PooledCellCount(), 0);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f);
    EXPECT_TRUE(world.FindObjectsOfType<NumberCell>().empty()) << "hidden at once";
    world.Step();
    EXPECT_EQ(LiveCells(), 0);
    world.StepFrames(5);
    EXPECT_EQ(LiveCells(), 0) << "nothing comes back until a reload";

    data.asked.clear();
    list->ReloadData();
    EXPECT_EQ(list->ActiveCellCount(), 11);
    EXPECT_EQ(LiveCells(), 11);
    EXPECT_EQ(data.asked.size(), 11u);
}

// A delegate that returns no view leaves the cell empty and is not asked again every frame; the
// view it took goes back to the pool.
TEST_F(ListFixture, ACellWithoutAViewStaysEmpty) {
    data.count = 100;
    data.returnNothing = true;
    list->ReloadData();
    world.StepFrames(10);
    EXPECT_EQ(data.asked.size(), 11u);
    EXPECT_EQ(list->ActiveCellCount(), 0);
    EXPECT_EQ(LiveCells(), 1) << "the one view taken and handed back each time";
    EXPECT_TRUE(world.FindObjectsOfType<NumberCell>().empty());
}

// A template that cannot be built is logged and leaves the cells empty.
TEST_F(ListFixture, AnUnknownTemplateIsLogged) {
    data.count = 5;
    data.cellTemplate = Engine::CellTemplate{"Missing"};
    Engine::Log::SetCapture(true);
    Engine::Log::ClearCaptured();
    list->ReloadData();
    Engine::Log::SetCapture(false);
    EXPECT_EQ(list->ActiveCellCount(), 0);
    EXPECT_NE(Engine::Log::Captured().find("Missing"), std::string::npos);
}

// A delegate that is a component stops being asked once it is destroyed.
TEST_F(ListFixture, ADeadDelegateIsDropped) {
    struct Owner : Engine::Component, TestDelegate {};
    Engine::GameObject* obj = world.CreateObject("Owner");
    auto* owner = obj->AddComponent<Owner>();
    owner->count = 100;
    list->SetDelegate(owner);
    list->ReloadData();
    EXPECT_EQ(list->ActiveCellCount(), 11);
    world.Destroy(obj);
    world.Step();
    EXPECT_EQ(list->Delegate(), nullptr);
    list->SetScrollPosition(5000.0f);  // would ask for new cells
    list->ReloadData();
    EXPECT_EQ(list->NumberOfCells(), 0);
    EXPECT_EQ(list->ActiveCellCount(), 0);
}
