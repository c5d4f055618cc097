// Costs of the recycling list with 10,000 cells: a reload, a far jump, and whole frames while the
// list scrolls (set each frame, or carried by the scroll area's inertia), with the number of
// live cell views as counters.
//   build-*/bench/bench_list --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include "engine/input/Input.h"
#include "engine/list/ListView.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiImage.h"

using namespace Engine;

namespace {

// A row as the game's are: a background image and an icon, filled with its index.
class BenchRow : public CellView {
public:
    UiImage* icon = nullptr;
    int shown = -1;
    void SetData(int i) {
        shown = i;
        icon->color.a = (i % 2) ? 1.0f : 0.5f;
    }
};

class Rows : public IListDelegate {
public:
    int count = 10000;
    int GetNumberOfCells(ListView&) override { return count; }
    float GetCellViewSize(ListView&, int) override { return 200.0f; }
    CellView* GetCellView(ListView& list, int dataIndex, int) override {
        auto* row = static_cast<BenchRow*>(list.GetCellView("Row"));
        if (row) row->SetData(dataIndex);
        return row;
    }
};

// A headless UI world (no drawing) with a 1080 x 1400 list of 200-pixel rows, as the wardrobe's.
struct Scene {
    InputSystem input;
    EventSystem events;
    World world;
    Rows rows;
    ListView* list = nullptr;

    Scene() {
        Screen::SetSize(540, 960);
        world.AddSystem(&input);
        world.AddSystem(&events);
        world.CreateObject("UiCamera")->AddComponent<Camera>()->layers = {"UI"};
        auto* canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
        world.RegisterPrefab("Row", [](World& w, Transform* parent) {
            GameObject* obj = w.CreateObject("Row", parent);
            obj->AddComponent<UiImage>();
            auto* row = obj->AddComponent<BenchRow>();
            GameObject* icon = w.CreateObject("Icon", obj);
            row->icon = icon->AddComponent<UiImage>();
            return obj;
        });
        GameObject* obj = world.CreateObject("List", &canvas->GetGameObject());
        obj->AddComponent<RectTransform>()->SetSizeDelta({1080.0f, 1400.0f});
        list = obj->AddComponent<ListView>();
        list->spacing = 10.0f;
        list->SetDelegate(&rows);
        list->ReloadData();
        world.Step();
    }

    void Count(benchmark::State& state) const {
        state.counters["live_views"] = list->OwnedCellCount();
        state.counters["active_views"] = list->ActiveCellCount();
    }
};

// ReloadData of 10,000 cells: every size asked for, the visible cells refilled.
void BM_Reload(benchmark::State& state) {
    Scene s;
    for (auto _ : state) s.list->ReloadData(0.5f);
    s.Count(state);
}
BENCHMARK(BM_Reload)->Unit(benchmark::kMicrosecond);

// An immediate jump to a far index: every active cell recycled and refilled.
void BM_FarJump(benchmark::State& state) {
    Scene s;
    int i = 0;
    for (auto _ : state) {
        i = (i + 3331) % 10000;
        s.list->JumpToDataIndex(i, 0.5f, 0.5f);
    }
    s.Count(state);
}
BENCHMARK(BM_FarJump)->Unit(benchmark::kMicrosecond);

// One whole frame with the list still: the baseline of the frames below.
void BM_FrameIdle(benchmark::State& state) {
    Scene s;
    for (auto _ : state) s.world.Step();
    s.Count(state);
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);

// One whole frame while the list scrolls `range` reference pixels a frame (a cell enters and
// one leaves about every 210 / range frames), back and forth over the whole list.
void BM_FrameScrolling(benchmark::State& state) {
    Scene s;
    const float step = static_cast<float>(state.range(0));
    float pos = 0.0f, dir = 1.0f;
    int most = 0;
    for (auto _ : state) {
        pos += dir * step;
        if (pos > s.list->ScrollSize() || pos < 0.0f) dir = -dir;
        s.list->SetScrollPosition(pos);
        s.world.Step();
        most = std::max(most, s.list->OwnedCellCount());
    }
    s.Count(state);
    state.counters["most_live_views"] = most;
}
BENCHMARK(BM_FrameScrolling)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

// One whole frame while a fling carries the list (the scroll area's inertia moves the content,
// the list follows through its change notification).
void BM_FrameFling(benchmark::State& state) {
    Scene s;
    ScrollArea* area = s.list->scrollArea.Get();
    for (auto _ : state) {
        if (area->Velocity().y < 1000.0f) {
            if (s.list->NormalizedScrollPosition() > 0.9f) s.list->SetScrollPosition(0.0f);
            area->SetVelocity({0.0f, 6000.0f});
        }
        s.world.Step();
    }
    s.Count(state);
}
BENCHMARK(BM_FrameFling)->Unit(benchmark::kMicrosecond);

}  // namespace
