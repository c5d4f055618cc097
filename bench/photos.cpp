// The photos of finished makeovers on the real game, headless:
//   - LoadData at start-up with 100 photos of 1080 x 1920 in the data folder against none: time,
//     and the heap memory it takes at its peak and keeps (counters peak_KB, kept_KB);
//   - the gallery's first row (photos 0 and 1) from asking to both textures holding pixels;
//   - the frame that takes a photo at 540 x 960 against the same frame without one, drawn or not
//     (headless frames are drawn only when something reads them, so there a photo costs a draw,
//     the read-back and handing the pixels to the writer; in a window every frame is drawn
//     anyway). The encode and write run on the writer's thread.
// The photo files are real home-screen frames at 1080 x 1920.
//   build/bench/bench_photos --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "engine/image/Png.h"
#include "engine/platform/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"
#include "game/data/GalleryData.h"
#include "game/data/GameData.h"
#include "game/data/PhotoFiles.h"
#include "game/photos/ScreenShotHandler.h"
#include "game/scenes/Scenes.h"

// Heap bytes in use and their peak, counted for every allocation of the process.
namespace {
std::atomic<long long> gHeapNow{0}, gHeapPeak{0};
void Count(long long delta) {
    const long long now = gHeapNow.fetch_add(delta) + delta;
    long long peak = gHeapPeak.load();
    while (now > peak && !gHeapPeak.compare_exchange_weak(peak, now)) {
    }
}
}  // namespace

void* operator new(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    Count(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    Count(-static_cast<long long>(malloc_usable_size(p)));
    std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

using namespace Engine;

namespace {

namespace fs = std::filesystem;

// The game's start-up scene on the engine's headless runtime, as the program runs it.
class Game {
public:
    Game(const std::string& dataDir, int width, int height) {
        std::string error;
        runtime = Runtime::Create({.width = width, .height = height, .dataDir = dataDir, .seed = 1,
                                   .logLevel = "warning", .logFile = false},
                                  error);
        if (!runtime) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        world = &runtime->GetWorld();
        render = &runtime->Render();
        Data::GameData::Open(DataFolder::File("settings.db"));
        Scenes::RegisterAll(*world);
        world->Scenes().LoadScene(Scenes::kStartup);
        world->StepFrames(400);  // the home screen, the overlay gone
    }
    ~Game() {
        runtime->ShutdownWorld();
        Data::GameData::Close();
    }
    std::unique_ptr<Runtime> runtime;
    World* world = nullptr;
    RenderSystem* render = nullptr;
};

fs::path Folder(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("lumetta-bench-photos-" + std::to_string(::getpid())) / name;
    fs::create_directories(dir);
    return dir;
}

// A data folder holding photos 0 .. count-1, each a home-screen frame at 1080 x 1920.
const fs::path& PhotoFolder(int count) {
    static std::string photo;
    if (photo.empty()) {
        Game game(Folder("source").string(), 1080, 1920);
        Image frame;
        game.render->ReadFrame(frame);
        EncodePng(frame, photo);
    }
    static fs::path folders[2];
    fs::path& dir = folders[count > 0 ? 1 : 0];
    if (dir.empty()) {
        dir = Folder("photos" + std::to_string(count));
        for (int n = 0; n < count; ++n) FileSystem::WriteFile((dir / (std::to_string(n) + ".png")).string(), photo);
    }
    return dir;
}

void BM_LoadData(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Game game(PhotoFolder(count).string(), 540, 960);
    Data::GameData::SetLevel(count);
    // Memory, once, on a store that has never held anything: the peak while loading and what
    // stays after.
    auto* fresh = game.world->CreateObject("FreshGallery")->AddComponent<Data::GalleryData>();
    const long long before = gHeapNow.load();
    gHeapPeak.store(before);
    fresh->LoadData();
    state.counters["peak_KB"] = double(gHeapPeak.load() - before) / 1024.0;
    state.counters["kept_KB"] = double(gHeapNow.load() - before) / 1024.0;
    auto* gallery = game.world->FindObjectOfType<Data::GalleryData>(true);
    for (auto _ : state) {
        gallery->LoadData();
        benchmark::DoNotOptimize(gallery->Count());
    }
    state.counters["photos"] = count;
}
BENCHMARK(BM_LoadData)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// The whole start-up, from the start-up scene to the home screen with the overlay gone (400
// frames), with `count` photos in the data folder: time and the heap's peak.
void BM_StartUp(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string dir = PhotoFolder(count).string();
    {
        Game level(dir, 540, 960);
        Data::GameData::SetLevel(count);
    }
    long long peak = 0;
    for (auto _ : state) {
        const long long before = gHeapNow.load();
        gHeapPeak.store(before);
        auto game = std::make_unique<Game>(dir, 540, 960);
        peak = std::max(peak, gHeapPeak.load() - before);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["photos"] = count;
    state.counters["peak_MB"] = double(peak) / (1024.0 * 1024.0);
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_FirstGalleryRow(benchmark::State& state) {
    Game game(PhotoFolder(100).string(), 540, 960);
    Data::GameData::SetLevel(100);
    auto* gallery = game.world->FindObjectOfType<Data::GalleryData>(true);
    for (auto _ : state) {
        state.PauseTiming();
        gallery->LoadData();  // nothing decoded yet
        state.ResumeTiming();
        auto a = gallery->Photo(0), b = gallery->Photo(1);
        gallery->WaitIdle();
        game.world->Step();  // the pixels land
        if (a->GetTexture()->IsPending() || b->GetTexture()->IsPending()) state.SkipWithError("not decoded");
    }
}
BENCHMARK(BM_FirstGalleryRow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Frame(benchmark::State& state) {
    const bool capture = state.range(0) == 1, drawn = state.range(0) == 2;
    Game game(Folder("capture").string(), 540, 960);
    auto* shots = Gallery::ScreenShotHandler::Instance();
    for (auto _ : state) {
        if (capture) shots->TakeScreenShot(7);
        if (drawn) game.render->RequestFrame();
        game.world->Step();
        state.PauseTiming();
        shots->WaitIdle();  // the writer's thread would otherwise pile up photos
        if (capture) (void)shots->LoadScreenShot(7);  // as the completion popup does, so the
                                                      // captured pixels are let go here
        state.ResumeTiming();
    }
    state.SetLabel(capture ? "with a photo" : drawn ? "drawn, no photo" : "not drawn, no photo");
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The capture's own part: reading a drawn 540 x 960 frame back into a new RGB image.
void BM_ReadBack(benchmark::State& state) {
    Game game(Folder("readback").string(), 540, 960);
    game.render->RequestFrame();
    game.world->Step();
    for (auto _ : state) {
        auto rgb = std::make_shared<Image>();
        game.render->Backend().ReadPixels(*rgb, game.render->Frame());
        benchmark::DoNotOptimize(rgb->pixels.data());
    }
}
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMillisecond);

}  // namespace
