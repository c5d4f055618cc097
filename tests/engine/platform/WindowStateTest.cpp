// The window's size and full-screen state kept between runs: read from the store as far as it
// makes sense, written at the end of a window run, restored at the next one; --size wins over
// it; headless runs neither read nor write it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "common/EnvVar.h"
#include "common/TempFolder.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowState.h"
#include "engine/render/Screen.h"
#include "engine/storage/SettingsStore.h"

using namespace Engine;

namespace {

// Checks how a WindowState passes through a SettingsStore and through whole Runtime runs. The
// first test drives Load and Save directly: Write puts a chosen set of keys in the store, and Load
// must give back those values or the fallback. The fixture's tests start a Runtime on a temporary
// folder, end it by closing a scope, then open the same settings file to see what the run left
// there. That scope matters, since the state is looked up only once the Runtime is gone.
struct Kept {
    std::optional<int> width, height;
    std::optional<bool> fullScreen;
};

// Empties the store first, so a key left out of the row is truly absent and not left over from the
// row before.
void Write(SettingsStore& store, const Kept& k) {
    store.DeleteAll();
    if (k.width) store.SetInt(WindowState::kWidthKey, *k.width);
    if (k.height) store.SetInt(WindowState::kHeightKey, *k.height);
    if (k.fullScreen) store.SetBool(WindowState::kFullScreenKey, *k.fullScreen);
}

}  // namespace

TEST(WindowState, WhatIsKeptIsReadAsFarAsAWindowCanHaveIt) {
    TempFolder tmp;
    auto store = SettingsStore::Open(tmp.File("settings.db"));
    ASSERT_NE(store, nullptr);
    const WindowState fallback{.width = 540, .height = 960, .fullScreen = false};
    struct Row {
        const char* what;
        Kept kept;
        WindowState read;
    };
    // Width and height count as a pair: with 63 x 900 the valid 900 is dropped too and 540 x 960
    // comes back. Full screen is judged apart from them, so that same row still reads true.
    const Row rows[] = {
        {"nothing kept", {}, fallback},
        {"all three", {700, 1000, true}, {700, 1000, true}},
        {"the smallest and the largest sides", {64, 8192, false}, {64, 8192, false}},
        {"full screen only", {{}, {}, true}, {540, 960, true}},
        {"one side only", {700, {}, false}, fallback},
        {"a side too small", {63, 900, true}, {540, 960, true}},
        {"a side too large", {700, 8193, false}, fallback},
        {"a negative side", {-700, 900, false}, fallback},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Write(*store, r.kept);
        EXPECT_EQ(WindowState::Load(*store, fallback), r.read);
    }
    // Kept with another type (an older or a hand-edited file): the fallback.
    store->DeleteAll();
    store->SetString(WindowState::kWidthKey, "wide");
    // A valid height beside a width of the wrong type, so the pair must still fall back as a
    // whole.
    store->SetInt(WindowState::kHeightKey, 900);
    store->SetString(WindowState::kFullScreenKey, "yes");
    EXPECT_EQ(WindowState::Load(*store, fallback), fallback);

    const WindowState saved{.width = 612, .height = 1088, .fullScreen = true};
    // Nothing is deleted before this, so Save also has to replace the strings now held under the
    // width and full-screen keys.
    ASSERT_TRUE(saved.Save(*store));
    EXPECT_EQ(WindowState::Load(*store, fallback), saved);
}

// Whole runs on SDL's dummy video and audio drivers: a real window with no display behind it.
class WindowRuns : public ::testing::Test {
protected:
    // Each run in a test shares the folder and the settings file, so one run finds what the last
    // one left. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    std::unique_ptr<Runtime> Run(bool headless, bool sizeGiven, bool fullScreen = false) {
        std::string error;
        auto rt = Runtime::Create({.headless = headless,
                                   .width = 300,
                                   .height = 500,
                                   .dataDir = tmp.Path(),
                                   .seed = 1,
                                   .logFile = false,
                                   .fullScreen = fullScreen,
                                   .windowStateFile = "settings.db",
                                   .sizeGiven = sizeGiven},
                                  error);
        EXPECT_NE(rt, nullptr) << error;
        return rt;
    }
    // A missing width key is taken as nothing kept, which tells an untouched file from one that
    // holds a state.
    [[nodiscard]] std::optional<WindowState> Stored() const {
        auto store = SettingsStore::Open(tmp.File("settings.db"));
        if (!store || !store->HasKey(WindowState::kWidthKey)) return std::nullopt;
        return WindowState::Load(*store, {});
    }
    void Store(const WindowState& s) const {
        auto store = SettingsStore::Open(tmp.File("settings.db"));
        ASSERT_TRUE(store && s.Save(*store));
    }
    // Members are built before the test body runs, so both drivers are chosen before a Runtime is
    // created.
    EnvVar video{"SDL_VIDEODRIVER", "dummy"};
    EnvVar audio{"SDL_AUDIODRIVER", "dummy"};
    TempFolder tmp;
};

TEST_F(WindowRuns, TheWindowOpensAsItWasLeftUnlessASizeIsGiven) {
    {
        auto rt = Run(/*headless=*/false, /*sizeGiven=*/false);
        ASSERT_NE(rt->GetWindow(), nullptr);
        EXPECT_EQ(rt->GetWindow()->State(), (WindowState{300, 500, false})) << "nothing kept yet: the def's size";
        SDL_SetWindowSize(rt->GetWindow()->Handle(), 320, 560);  // the player resizes it ...
        // The resize is stepped through while still windowed, so that 320 x 560 is the size
        // remembered under full screen.
        rt->GetWorld().StepFrames(2);
        rt->GetWindow()->SetFullScreen(true);  // ... and makes it full screen
        rt->GetWorld().StepFrames(2);
    }
    EXPECT_EQ(Stored(), (WindowState{320, 560, true})) << "kept at the end of the run";
    {
        auto rt = Run(false, false);
        EXPECT_TRUE(rt->GetWindow()->IsFullScreen());
        EXPECT_EQ(rt->GetWindow()->State(), (WindowState{320, 560, true}));
        rt->GetWindow()->SetFullScreen(false);
        rt->GetWorld().Step();
        EXPECT_EQ(Screen::WindowWidth(), 320);
    }
    EXPECT_EQ(Stored(), (WindowState{320, 560, false}));
    {
        auto rt = Run(false, /*sizeGiven=*/true);
        EXPECT_EQ(rt->GetWindow()->State(), (WindowState{300, 500, false})) << "--size wins";
    }
    // The given size also replaces the kept 320 x 560 when that run ends.
    EXPECT_EQ(Stored(), (WindowState{300, 500, false}));
    {
        auto rt = Run(false, false, /*fullScreen=*/true);
        EXPECT_EQ(rt->GetWindow()->State(), (WindowState{300, 500, true})) << "--fullscreen over a kept window";
    }
}

TEST_F(WindowRuns, AHeadlessRunNeitherReadsNorWritesTheWindowState) {
    {
        auto rt = Run(/*headless=*/true, /*sizeGiven=*/false);
        EXPECT_EQ(rt->GetWindow(), nullptr);
    }
    EXPECT_EQ(Stored(), std::nullopt);
    // Differs from the 300 x 500 of Run, so a headless run that read it would show 700 as its
    // width.
    Store({700, 1000, true});
    {
        auto rt = Run(true, false);
        EXPECT_EQ(Screen::WindowWidth(), 300);
        EXPECT_EQ(Screen::WindowHeight(), 500);
        rt->GetWorld().SetPaused(true);  // a script's pause: no window to keep
        rt->GetWorld().SetPaused(false);
    }
    EXPECT_EQ(Stored(), (WindowState{700, 1000, true}));
}
