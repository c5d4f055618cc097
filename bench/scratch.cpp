// The scratch-off mask's cost per pointer stamp: 1,000 stamps of a 64 px round brush on a
// 1024 x 1024 card, reading the erased fraction after every stamp, once from the kept count and
// once by rescanning the whole mask (what a per-frame recount would cost).
//   bench_scratch --benchmark_counter_tabular=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scratch/ScratchMask.h"

namespace {

constexpr int kCard = 1024;
constexpr int kBrush = 64;
constexpr int kStamps = 1000;

// A round picture with a soft rim and transparent corners, like a foam or mask sprite.
std::vector<uint8_t> Disc(int side, float rim) {
    std::vector<uint8_t> a(static_cast<size_t>(side) * side);
    const float r = static_cast<float>(side) * 0.5f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            const float v = std::clamp((r - d) / rim, 0.0f, 1.0f);
            a[static_cast<size_t>(y) * side + x] = static_cast<uint8_t>(std::lround(v * 255.0f));
        }
    }
    return a;
}

// Stamp centres a quarter brush apart along a looping path that crosses its own earlier passes.
std::vector<Engine::Vector2> Path() {
    std::vector<Engine::Vector2> p;
    float t = 0.0f;
    for (int i = 0; i < kStamps; ++i) {
        p.push_back({kCard * (0.5f + 0.45f * std::sin(3.0f * t)), kCard * (0.5f + 0.45f * std::sin(2.0f * t + 0.5f))});
        // Advance by about 16 px of path length.
        const float speed = kCard * 0.45f * std::hypot(3.0f * std::cos(3.0f * t), 2.0f * std::cos(2.0f * t + 0.5f));
        t += 16.0f / std::max(speed, 1.0f);
    }
    return p;
}

template <bool kRescan>
void StampAndRead(benchmark::State& state) {
    const std::vector<uint8_t> card = Disc(kCard, 8.0f);
    const std::vector<uint8_t> brush = Disc(kBrush, 2.0f);
    const std::vector<Engine::Vector2> path = Path();
    Engine::ScratchMask mask({.width = kCard, .height = kCard, .pixels = card});
    mask.SetBrush({.width = kBrush, .height = kBrush, .pixels = brush});
    float last = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        mask.CoverAll();
        state.ResumeTiming();
        for (const Engine::Vector2& p : path) {
            mask.Stamp(p.x, p.y);
            const float f = kRescan ? mask.RecountErasedFraction() : mask.ErasedFraction();
            benchmark::DoNotOptimize(f);
            last = f;
        }
    }
    state.counters["stamp_and_read"] =
        benchmark::Counter(kStamps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["erased_at_end"] = last;
}

void BM_KeptFraction(benchmark::State& state) { StampAndRead<false>(state); }
void BM_RescanFraction(benchmark::State& state) { StampAndRead<true>(state); }

}  // namespace

BENCHMARK(BM_KeptFraction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RescanFraction)->Unit(benchmark::kMillisecond);
