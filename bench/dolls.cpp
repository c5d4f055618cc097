// A long history: the real game headless at 540 x 960 (LUMETTA_BENCH_SIZE=WxH for another) on a
// store of N made-over dolls, N = 0, 100, 1,000 and 9,999 (the largest stored Level), each with
// her photo, made as play makes them: every doll's first-time flag and look, her fourteen chosen
// items, her steps and her photo (links to one real photo of the game's own frame), and doll N
// with the starting look the home screen gave her. Each run is a child process of its own, so
// that its peak memory is its own. Figures (milliseconds unless named):
//   start_ms        from the runtime's creation to the home screen taking input (the loading
//                   overlay gone), headless without drawing, as a start-up is
//   home_logic_p50, home_draw_p50   the home screen idling, a draw every frame
//   swipe_p50, swipe_max   whole frames (logic + draw) while the finger swipes the carousel across
//                   ten dolls, one doll a drag (a store of one doll rubber-bands)
//   gallery_open    the worst frame of the tap that opens the gallery and the frame after
//   gallery_scroll_p50   draw while the finger scrolls the gallery's list down and back
//   peak_mb         the run's peak resident memory; home_peak_mb before the gallery opens
//   ./bench_dolls [--benchmark_repetitions=3]
// LUMETTA_BENCH_KEEP=1 keeps the stores (for a profiler), LUMETTA_BENCH_FRAMES=DIR writes every
// phase's frame times there.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/image/Png.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameStats.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/SettingsStore.h"
#include "engine/carousel/Carousel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiQuery.h"
#include "game/core/Loading.h"
#include "game/data/CharacterData.h"
#include "game/data/GameData.h"
#include "game/scenes/Scenes.h"
#include "game/screens/UiGallery.h"
#include "game/screens/UiHome.h"
#include "game/screens/UiManager.h"
#include "tests/common/History.h"

namespace fs = std::filesystem;
using namespace Engine;
using Data::GameData;

namespace {

void FrameSize(int& w, int& h) {
    w = 540, h = 960;
    if (const char* s = std::getenv("LUMETTA_BENCH_SIZE")) std::sscanf(s, "%dx%d", &w, &h);
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The folder of this process's stores, removed at exit.
const fs::path& Root() {
    static const fs::path root = [] {
        fs::path r = fs::temp_directory_path() / ("lumetta-bench-dolls-" + std::to_string(::getpid()));
        fs::remove_all(r);
        fs::create_directories(r);
        if (std::getenv("LUMETTA_BENCH_KEEP")) {
            std::fprintf(stderr, "bench_dolls: the stores are kept in %s\n", r.c_str());
        } else {
            std::atexit([] { fs::remove_all(fs::temp_directory_path() / ("lumetta-bench-dolls-" + std::to_string(::getpid()))); });
        }
        return r;
    }();
    return root;
}

// The game headless on `dir`: the runtime, the store and the scenes, the start-up scene loaded.
class Game {
public:
    explicit Game(const fs::path& dir) {
        int w = 540, h = 960;
        FrameSize(w, h);
        std::string error;
        _runtime = Runtime::Create({.width = w, .height = h, .dataDir = dir.string(), .seed = 1, .logLevel = "error",
                                    .logFile = false},
                                   error);
        if (!_runtime) {
            std::fprintf(stderr, "bench_dolls: %s\n", error.c_str());
            std::_Exit(2);
        }
        world = &_runtime->GetWorld();
        GameData::Open(DataFolder::File("settings.db"));
        Scenes::RegisterAll(*world);
        world->Scenes().LoadScene(Scenes::kStartup);
    }
    ~Game() {
        _runtime->ShutdownWorld();
        GameData::Close();
    }
    RenderSystem& Render() { return _runtime->Render(); }
    // Steps until the home screen takes input: its scene active and the loading overlay gone.
    bool ToHome(int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            world->Step();
            if (world->Scenes().ActiveScene()->Name() != Scenes::kHome) continue;
            Core::Loading* loading = Core::Loading::Instance();
            if (loading && loading->LoadingGo() && !loading->LoadingGo()->ActiveInHierarchy()) return true;
        }
        return false;
    }
    static Vector2 Screen(float x, float y) { return Canvas::ReferenceToScreen({x, y}); }
    bool Click(const std::string& handler) {
        Canvas::UpdateAllLayouts();
        auto buttons = UiQuery::ClickableButtons(handler);
        if (buttons.empty()) return false;
        auto rect = UiQuery::ScreenRect(buttons[0]->GetGameObject());
        if (!rect || UiQuery::ClickReceiverAt(rect->Center()) != &buttons[0]->GetGameObject()) return false;
        Input::PushPress(Screen(rect->Center().x, rect->Center().y));
        world->Step();
        Input::PushRelease(Screen(rect->Center().x, rect->Center().y));
        world->Step();
        return true;
    }
    // The finger from one reference point to another over `frames` frames, held still for
    // `hold` frames (no flick), then lifted.
    void Drag(float x0, float y0, float x1, float y1, int frames, int hold) {
        Input::PushPress(Screen(x0, y0));
        world->Step();
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            Input::PushMove(Screen(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t));
            world->Step();
        }
        world->StepFrames(hold);
        Input::PushRelease(Screen(x1, y1));
        world->Step();
    }

    World* world = nullptr;

private:
    std::unique_ptr<Runtime> _runtime;
};

// ---- the stores ----

// A real photo and the consent answers of a first start: a fresh install started to the home
// screen (the consent form accepted), its frame encoded as the game encodes photos.
const fs::path& Seed() {
    static const fs::path seed = [] {
        const fs::path dir = Root() / "seed";
        fs::create_directories(dir);
        const pid_t pid = ::fork();
        if (pid == 0) {
            int code = 1;
            {
                Game game(dir);
                game.world->StepFrames(60);
                game.Click("OnAcceptAllButton");
                Image frame;
                std::string bytes;
                if (game.ToHome() && game.Render().ReadFrame(frame) && EncodePng(frame, bytes) &&
                    FileSystem::WriteFile((dir / "photo.png").string(), bytes)) {
                    code = 0;
                }
            }
            std::_Exit(code);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The consent answers into the file itself (out of its write-ahead log), for copying.
        auto consent = SettingsStore::Open((dir / "default_prefs.db").string());
        const bool answered = consent && !consent->GetString("IABTCF_PurposeConsents", "").empty();
        consent.reset();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !answered) {
            std::fprintf(stderr, "bench_dolls: the seed run made no photo or consent answers\n");
            std::abort();
        }
        return dir;
    }();
    return seed;
}

// The store of `dolls` made-over dolls and their photos, made once per process.
const fs::path& Store(int dolls) {
    static std::map<int, fs::path> made;
    if (auto it = made.find(dolls); it != made.end()) return it->second;
    const fs::path& seed = Seed();
    const fs::path dir = Root() / ("store-" + std::to_string(dolls));
    fs::create_directories(dir);
    fs::copy_file(seed / "default_prefs.db", dir / "default_prefs.db");
    std::string error;
    auto catalogue = Data::CharacterData::Load(Data::CharacterData::DefaultPath(), error);
    if (!catalogue || !History::Make(dir, dolls, seed / "photo.png", *catalogue, error)) {
        std::fprintf(stderr, "bench_dolls: %s\n", error.c_str());
        std::abort();
    }
    return made[dolls] = dir;
}

// ---- one run ----

struct Figures {
    double startMs = 0, homeLogicP50 = 0, homeDrawP50 = 0, swipeP50 = 0, swipeMax = 0, galleryOpen = 0,
           galleryScrollP50 = 0, peakMb = 0, homePeakMb = 0;
};

// The peak resident memory of this process so far, MB.
double PeakMb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double WholeP(const FrameStats& stats, double p) {
    std::vector<double> all;
    for (const FrameTime& f : stats.Frames()) all.push_back(f.logicMs + f.drawMs);
    return FrameStats::Percentile(all, p);
}

// With LUMETTA_BENCH_FRAMES=DIR, each phase's frames are written to DIR/dolls-<N>-<phase>.txt.
void Keep(const FrameStats& stats, const char* phase, int dolls) {
    if (const char* dir = std::getenv("LUMETTA_BENCH_FRAMES")) {
        stats.Write(std::string(dir) + "/dolls-" + std::to_string(dolls) + "-" + phase + ".txt");
    }
}

Figures Play(const fs::path& store) {
    // The run plays on a copy: the start-up writes to the store.
    const fs::path dir = store.string() + "-run";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(store)) {
        if (e.path().extension() == ".png") fs::create_hard_link(e.path(), dir / e.path().filename());
        else fs::copy_file(e.path(), dir / e.path().filename());
    }
    Figures out;
    {
        const auto t0 = std::chrono::steady_clock::now();
        Game game(dir);
        if (!game.ToHome()) {
            std::fprintf(stderr, "bench_dolls: the home screen never took input\n");
            std::_Exit(3);
        }
        out.startMs = Ms(std::chrono::steady_clock::now() - t0);

        game.Render().SetDrawEveryFrame(true);
        game.world->StepFrames(30);  // the centred doll has risen
        FrameStats home;
        game.world->SetFrameStats(&home);
        game.world->StepFrames(120);
        const SceneSummary h = home.Summarise()[Scenes::kHome];
        out.homeLogicP50 = h.logic.p50;
        out.homeDrawP50 = h.draw.p50;

        // Ten drags of one doll each, towards doll 0, from the centred doll.
        const float y = Canvas::ReferenceHeight() - 700.0f;
        FrameStats swipe;
        game.world->SetFrameStats(&swipe);
        for (int i = 0; i < 10; ++i) {
            game.Drag(400.0f, y, 880.0f, y, 12, 6);
            game.world->StepFrames(26);
        }
        const int level = GameData::Level();
        auto* ui = game.world->FindObjectOfType<UiPopup::UiHome>();
        if (!ui || ui->scrollSnap->CurrentPanel() != std::max(0, level - 10)) {
            std::fprintf(stderr, "bench_dolls: the swipe did not reach doll %d\n", std::max(0, level - 10));
            std::_Exit(3);
        }
        Keep(swipe, "swipe", level);
        out.swipeP50 = WholeP(swipe, 50);
        out.swipeMax = WholeP(swipe, 100);

        out.homePeakMb = PeakMb();
        FrameStats open;
        game.world->SetFrameStats(&open);
        if (!game.Click("OnGalleryButton")) {
            std::fprintf(stderr, "bench_dolls: no gallery button\n");
            std::_Exit(3);
        }
        game.world->Step();
        if (!UiPopup::UiManager::Instance() || !UiPopup::UiManager::Instance()->GetUiGallery() ||
            !UiPopup::UiManager::Instance()->GetUiGallery()->IsOpen()) {
            std::fprintf(stderr, "bench_dolls: the gallery did not open\n");
            std::_Exit(3);
        }
        out.galleryOpen = WholeP(open, 100);  // the tap's frames and the next: the opening's
        game.world->StepFrames(30);

        FrameStats scroll;
        game.world->SetFrameStats(&scroll);
        for (int i = 0; i < 4; ++i) {
            game.Drag(540.0f, 1500.0f, 540.0f, 700.0f, 20, 4);
            game.world->StepFrames(20);
        }
        for (int i = 0; i < 4; ++i) {
            game.Drag(540.0f, 700.0f, 540.0f, 1500.0f, 20, 4);
            game.world->StepFrames(20);
        }
        game.world->SetFrameStats(nullptr);
        Keep(home, "home", level);
        Keep(open, "gallery-open", level);
        Keep(scroll, "gallery-scroll", level);
        out.galleryScrollP50 = scroll.Summarise()[Scenes::kHome].draw.p50;
    }
    out.peakMb = PeakMb();
    return out;
}

void BM_Dolls(benchmark::State& state) {
    const fs::path& store = Store(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int fds[2];
        if (::pipe(fds) != 0) std::abort();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const Figures f = Play(store);
            const bool sent = ::write(fds[1], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
            std::_Exit(sent ? 0 : 1);
        }
        ::close(fds[1]);
        Figures f;
        const bool got = ::read(fds[0], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!got) {
            state.SkipWithError("the run failed");
            break;
        }
        state.counters["start_ms"] = f.startMs;
        state.counters["home_logic_p50"] = f.homeLogicP50;
        state.counters["home_draw_p50"] = f.homeDrawP50;
        state.counters["swipe_p50"] = f.swipeP50;
        state.counters["swipe_max"] = f.swipeMax;
        state.counters["gallery_open"] = f.galleryOpen;
        state.counters["gallery_scroll_p50"] = f.galleryScrollP50;
        state.counters["peak_mb"] = f.peakMb;
        state.counters["home_peak_mb"] = f.homePeakMb;
    }
}
BENCHMARK(BM_Dolls)->ArgName("dolls")->Arg(0)->Arg(100)->Arg(1000)->Arg(9999)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
