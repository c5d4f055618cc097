// Costs of the engine core per frame: running tweens, and a world full of updating objects.
//   build-*/bench/bench_core --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/loop/World.h"

using namespace Engine;

namespace {

// `count` float tweens that never finish (looping), each writing its own slot.
void MakeTweens(std::vector<float>& values, int count) {
    values.assign(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Tween::To<float>(nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f,
                         {.duration = 2.0f + 0.001f * static_cast<float>(i), .loops = -1, .loopType = LoopType::Yoyo});
    }
}

// The tween phase alone: 1,000 running tweens advanced by one frame.
void BM_TweenStep(benchmark::State& state) {
    World world;
    std::vector<float> values;
    MakeTweens(values, static_cast<int>(state.range(0)));
    world.Step();  // first advance (start values read)
    int64_t frame = world.FrameIndex();
    for (auto _ : state) {
        world.Tweens().Step(1.0 / 60.0, ++frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole frame of an otherwise empty world with 1,000 running tweens.
void BM_WorldStepWithTweens(benchmark::State& state) {
    World world;
    std::vector<float> values;
    MakeTweens(values, static_cast<int>(state.range(0)));
    world.Step();
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldStepWithTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

class Counter : public Component {
public:
    void Update() override { ++ticks; }
    int64_t ticks = 0;
};

// A whole frame of a world of 10,000 objects with one updating component each.
void BM_WorldStepObjects(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    std::vector<Counter*> counters;
    for (int i = 0; i < count; ++i) counters.push_back(world.CreateObject("Object")->AddComponent<Counter>());
    world.Step();  // the first-run steps
    for (auto _ : state) world.Step();
    int64_t ticks = 0;
    for (Counter* c : counters) ticks += c->ticks;
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WorldStepObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
