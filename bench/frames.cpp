// Whole-game frames: the real home, skin-care and dressing scenes played headless at 540 x 960
// with a simulated finger and a draw every frame, timed by the loop's frame statistics. Each
// benchmark reports, for the frames it plays, the p50, p99 and worst logic and draw times in
// milliseconds; the play benchmarks also report the worst frame of the scene change from the
// home screen's play button (the loading overlay) as load_max.
//   ./bench_frames                     (LUMETTA_BENCH_SIZE=1080x1920 for the large frame)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/loop/FrameStats.h"
#include "engine/platform/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiQuery.h"
#include "game/data/GameData.h"
#include "game/scenes/Scenes.h"

using namespace Engine;
using Data::GameData;

namespace {

void FrameSize(int& w, int& h) {
    w = 540, h = 960;
    if (const char* s = std::getenv("LUMETTA_BENCH_SIZE")) std::sscanf(s, "%dx%d", &w, &h);
}

// The game on a fresh data folder on the engine's headless runtime, drawing every frame.
class Game {
public:
    Game() {
        int w = 540, h = 960;
        FrameSize(w, h);
        _dir = std::filesystem::temp_directory_path() / ("lumetta-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        std::string error;
        _runtime = Runtime::Create({.width = w, .height = h, .dataDir = _dir.string(), .seed = 1, .logFile = false}, error);
        if (!_runtime) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        _runtime->Render().SetDrawEveryFrame(true);
        world = &_runtime->GetWorld();
        GameData::Open(DataFolder::File("settings.db"));
        Scenes::RegisterAll(*world);
        world->Scenes().LoadScene(Scenes::kStartup);
        world->StepFrames(60);
        Click("OnAcceptAllButton");  // a first start asks for ad consent
        world->StepFrames(340);      // the start-up scene hands over to the home screen
    }
    ~Game() {
        _runtime->ShutdownWorld();
        GameData::Close();
        _runtime.reset();
        std::filesystem::remove_all(_dir);
    }
    // A point given in the 1080 x 1920 reference frame, in screen pixels.
    [[nodiscard]] static Vector2 Screen(float x, float y) { return Canvas::ReferenceToScreen({x, y}); }
    bool Click(const std::string& handler) {
        Canvas::UpdateAllLayouts();
        auto buttons = UiQuery::ClickableButtons(handler);
        if (buttons.empty()) return false;
        auto rect = UiQuery::ScreenRect(buttons[0]->GetGameObject());
        if (!rect) return false;
        Tap(rect->Center().x, rect->Center().y);
        return true;
    }
    void Tap(float x, float y) {
        Input::PushPress(Screen(x, y));
        world->Step();
        Input::PushRelease(Screen(x, y));
        world->Step();
    }
    // A finger drawn from one reference point to another over `frames` frames.
    void Drag(float x0, float y0, float x1, float y1, int frames) {
        Input::PushPress(Screen(x0, y0));
        world->Step();
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            Input::PushMove(Screen(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t));
            world->Step();
        }
        Input::PushRelease(Screen(x1, y1));
        world->Step();
    }
    // From the home screen's play button until the play scene has been up for `frames` frames;
    // the worst frame on the way.
    double OpenPlay(int frames) {
        FrameStats load;
        world->SetFrameStats(&load);
        if (!Click("OnPlayButton")) {
            std::fprintf(stderr, "bench_frames: no play button on the home screen\n");
            std::abort();
        }
        world->StepFrames(frames);
        world->SetFrameStats(nullptr);
        double worst = 0.0;
        for (const FrameTime& f : load.Frames()) worst = std::max(worst, f.logicMs + f.drawMs);
        return worst;
    }

    World* world = nullptr;

private:
    std::filesystem::path _dir;
    std::unique_ptr<Runtime> _runtime;
};

// The figures of the frames `stats` holds of `scene`.
void Report(benchmark::State& state, const FrameStats& stats, const std::string& scene) {
    SceneSummary all;
    const auto summary = stats.Summarise();
    if (auto it = summary.find(scene); it != summary.end()) all = it->second;
    state.counters["frames"] = all.frames;
    state.counters["logic_p50"] = all.logic.p50;
    state.counters["logic_p99"] = all.logic.p99;
    state.counters["logic_max"] = all.logic.max;
    state.counters["draw_p50"] = all.draw.p50;
    state.counters["draw_p99"] = all.draw.p99;
    state.counters["draw_max"] = all.draw.max;
    state.counters["calls_p50"] = all.calls.p50;
    state.counters["calls_max"] = all.calls.max;
}

// The home screen with its doll, idling.
void BM_Home(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        FrameStats stats;
        game.world->SetFrameStats(&stats);
        game.world->StepFrames(360);
        game.world->SetFrameStats(nullptr);
        Report(state, stats, Scenes::kHome);
    }
}

// The seven skin-care steps: the finger sweeps over the face, then on to the next step.
void BM_SkinCare(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        GameData::SetCurrentStep(0, 0);
        GameData::SetStep(0, 21);
        const double load = game.OpenPlay(90);
        FrameStats stats;
        game.world->SetFrameStats(&stats);
        for (int step = 0; step < 7; ++step) {
            for (int sweep = 0; sweep < 3; ++sweep) {
                game.Drag(340, 700 + 60.0f * static_cast<float>(sweep), 740, 760 + 60.0f * static_cast<float>(sweep), 30);
            }
            game.Click("OnSkinCareNextButton") || game.Click("OnNextButton");
            game.world->StepFrames(40);
        }
        game.world->SetFrameStats(nullptr);
        Report(state, stats, Scenes::kPlay);
        state.counters["load_max"] = load;
    }
}

// Dressing steps: taps on the first row of items, a scroll of the list, then the next part.
void BM_Dressing(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        GameData::SetCurrentStep(0, 7);
        GameData::SetStep(0, 21);
        const double load = game.OpenPlay(90);
        FrameStats stats;
        game.world->SetFrameStats(&stats);
        for (int step = 7; step < 14; ++step) {
            for (float x : {190.0f, 430.0f, 670.0f}) {
                game.Tap(x, 1560);
                game.world->StepFrames(10);
            }
            game.Drag(540, 1800, 540, 1400, 20);
            game.world->StepFrames(30);
            game.Drag(540, 1400, 540, 1800, 20);
            game.world->StepFrames(30);
            game.Click("OnNextButton");
            game.world->StepFrames(40);
        }
        game.world->SetFrameStats(nullptr);
        Report(state, stats, Scenes::kPlay);
        state.counters["load_max"] = load;
    }
}

}  // namespace

BENCHMARK(BM_Home)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkinCare)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dressing)->Iterations(1)->Unit(benchmark::kMillisecond);
