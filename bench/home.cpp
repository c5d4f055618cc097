// Costs of the home screen with `Level` 0, 10 and 50 (1, 11 and 51 dolls): the scene's set-up
// (the dolls made, dressed from the store and laid out in the carousel) and one whole frame of
// logic while the finger drags the carousel. Headless: nothing is drawn.
//   build/bench/bench_home --benchmark_min_time=1
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "game/core/Loading.h"
#include "game/data/GameData.h"
#include "game/scenes/Scenes.h"
#include "game/screens/UiHome.h"

namespace {

// The real game headless on a fresh data folder with `level` stored, stepped into the home
// screen once, so that every doll already has her starting look (as after playing).
struct Game {
    std::filesystem::path dir;
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::World* world = nullptr;

    explicit Game(int level)
        : dir(std::filesystem::temp_directory_path() / ("lumetta-bench-home-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string error;
        runtime = Engine::Runtime::Create({.dataDir = dir.string(), .seed = 1, .logLevel = "error", .logFile = false}, error);
        if (!runtime) std::abort();
        world = &runtime->GetWorld();
        Data::GameData::Open(Engine::DataFolder::File("settings.db"));
        Data::GameData::SetLevel(level);
        Scenes::RegisterAll(*world);
        world->Scenes().LoadScene(Scenes::kStartup);
        world->StepFrames(420);
        if (world->Scenes().ActiveScene()->Name() != Scenes::kHome) std::abort();
    }
    ~Game() {
        runtime->ShutdownWorld();
        Data::GameData::Close();
        std::filesystem::remove_all(dir);
    }
};

// The home scene loaded and its first frame run: UiHome's start fills the carousel.
void BM_HomeSetUp(benchmark::State& state) {
    Game g(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        g.world->Scenes().LoadScene(Scenes::kHome);
        g.world->Step();
    }
    state.counters["dolls"] = static_cast<double>(state.range(0) + 1);
}
BENCHMARK(BM_HomeSetUp)->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// One frame while the finger drags the carousel back and forth across its middle: the row
// follows, the centring notifications lower the dolls and the stand, the rigs animate.
void BM_CarouselDragFrame(benchmark::State& state) {
    Game g(static_cast<int>(state.range(0)));
    const float y = Engine::Canvas::ReferenceHeight() - 700.0f;
    Engine::Input::PushPress(Engine::Canvas::ReferenceToScreen({540.0f, y}));
    g.world->Step();
    float x = 540.0f, dx = 12.0f;
    for (auto _ : state) {
        x += dx;
        if (x > 900.0f || x < 180.0f) dx = -dx;
        Engine::Input::PushMove(Engine::Canvas::ReferenceToScreen({x, y}));
        g.world->Step();
    }
    Engine::Input::PushRelease(Engine::Canvas::ReferenceToScreen({x, y}));
    g.world->Step();
    state.counters["dolls"] = static_cast<double>(state.range(0) + 1);
}
BENCHMARK(BM_CarouselDragFrame)->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
