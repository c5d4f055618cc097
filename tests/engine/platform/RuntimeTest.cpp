// The runtime sets up the global engine state its header lists and leaves none of its systems
// behind; a second runtime after it starts clean.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/TempFolder.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/EventSystem.h"

using namespace Engine;

TEST(Runtime, OwnsTheGlobalStateItsHeaderListsAndGivesItBack) {
    TempFolder tmp;
    const std::filesystem::path dir = tmp.File("data");  // not there yet: the runtime makes it
    // The second pass creates a runtime after the first is destroyed, in the same process and with
    // the data folder already there, so leftover global state would show up in its checks.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        std::string error;
        auto rt = Runtime::Create({.width = 900, .height = 700, .dataDir = dir.string(), .seed = 5, .logFile = false},
                                  error);
        ASSERT_NE(rt, nullptr) << error;
        EXPECT_EQ(DataFolder::Path(), dir.string());
        EXPECT_EQ(Assets::Folder(), rt->AssetsDir());
        EXPECT_FALSE(rt->AssetsDir().empty());
        EXPECT_EQ(World::Current(), &rt->GetWorld());
        EXPECT_EQ(RenderSystem::Current(), &rt->Render());
        EXPECT_EQ(EventSystem::Current(), &rt->Events());
        EXPECT_TRUE(AudioSystem::IsInitialised());
        EXPECT_EQ(AudioSystem::BackendName(), "silent");
        // The frame is 9:16 and centred in the 900x700 window: 700 * 9 / 16 = 393.75, rounded to
        // 394, and (900 - 394) / 2 = 253 on the left.
        EXPECT_EQ(Screen::Frame(), (RectInt{253, 0, 394, 700}));
        // No release follows this press, so the button is still down when the runtime goes; the
        // GetMouseButton check after the reset depends on that.
        Input::PushPress({10, 10});
        rt->GetWorld().StepFrames(2);
        EXPECT_EQ(rt->GetWorld().FrameIndex(), 2);

        // Destroys the runtime while the test goes on, so the checks below see only what its
        // teardown leaves in the globals.
        rt.reset();
        EXPECT_EQ(World::Current(), nullptr);
        EXPECT_EQ(RenderSystem::Current(), nullptr);
        EXPECT_EQ(EventSystem::Current(), nullptr);
        EXPECT_FALSE(AudioSystem::IsInitialised());
        EXPECT_FALSE(Input::GetMouseButton());
        EXPECT_EQ(Screen::Frame(), (RectInt{0, 0, 540, 960}));
    }

    std::string error;
    // A failed Create returns null with the reason in the error string, and must not leave a
    // half-built world as the current one.
    EXPECT_EQ(Runtime::Create({.dataDir = dir.string(), .assetsDir = "/nonexistent/assets", .logFile = false}, error),
              nullptr);
    EXPECT_EQ(error, "the asset folder /nonexistent/assets does not exist");
    EXPECT_EQ(World::Current(), nullptr);
}
