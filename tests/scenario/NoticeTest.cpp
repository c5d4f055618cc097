// The notice that tells the player when what they did cannot be kept: a store write that fails
// (a full or read-only data folder) or a photo that cannot be written, and a store found damaged
// at start. Once a run per kind, after the loading overlay, gone by itself, the game playing on.
#include <fstream>
#include <functional>

#include "GameFixture.h"
#include "common/RefuseWrites.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiText.h"
#include "engine/storage/FileSystem.h"
#include "game/core/Loading.h"
#include "game/photos/ScreenShotHandler.h"
#include "game/screens/UiNotice.h"

using UiPopup::UiNotice;

namespace {

class Notice : public ScenarioTest {
protected:
    static UiNotice& Shown() { return *UiNotice::Instance(); }
    static float Alpha() { return Shown().group->alpha; }
    static bool LoadingUp() { return Core::Loading::Instance()->loadingGo->ActiveInHierarchy(); }
};

}  // namespace

TEST_F(Notice, ProgressThatCannotBeKeptIsToldOnceAndThePlayGoesOn) {
    struct Case {
        const char* what;
        std::function<void(const std::string& dir)> prepare;  // once
        std::function<void()> fail;                            // each time
    };
    const Case cases[] = {
        {"a store write refused", [](const std::string& d) { RefuseWrites(d + "/settings.db", "Heart"); },
         [] { Data::GameData::SetHeart(7); }},
        {"a photo not written", [](const std::string&) {}, [] { Gallery::ScreenShotHandler::OnPhotoNotKept.Invoke(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        GameWorld& g = Start();
        g.Frames(420);
        ASSERT_EQ(g.ActiveScene(), "UI");
        EXPECT_FLOAT_EQ(Alpha(), 0.0f);
        c.prepare(dir);
        c.fail();
        g.Frames(1);
        EXPECT_GT(Alpha(), 0.0f);
        EXPECT_EQ(Shown().text->text, UiNotice::kNotKeptText);
        g.Frames(static_cast<int>((UiNotice::kFadeIn + UiNotice::kStay) * 60.0f) - 2);
        EXPECT_FLOAT_EQ(Alpha(), 1.0f);
        g.Frames(static_cast<int>(UiNotice::kFadeOut * 60.0f) + 4);
        EXPECT_FLOAT_EQ(Alpha(), 0.0f);
        // Failing again says nothing more, and the game still plays.
        c.fail();
        g.Frames(10);
        EXPECT_FLOAT_EQ(Alpha(), 0.0f);
        ASSERT_TRUE(g.Click("UiHome::OnPlayButton"));
        g.Frames(240);
        EXPECT_EQ(g.ActiveScene(), "Main");
    }
}

TEST_F(Notice, ADamagedStoreIsToldOnceTheLoadingOverlayIsGone) {
    ASSERT_TRUE(Engine::FileSystem::WriteFile(dir + "/settings.db", "not a store: bytes a bad sector left"));
    GameWorld& g = Start();
    EXPECT_TRUE(Data::GameData::StoreSalvaged());
    g.Frames(60);
    ASSERT_TRUE(LoadingUp());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);  // waits: the overlay covers the screen
    while (LoadingUp() && g.world->FrameIndex() < 900) g.Frames(1);
    ASSERT_FALSE(LoadingUp());
    g.Frames(30);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Shown().text->text, UiNotice::kDamagedText);
    EXPECT_TRUE(Shown().WasShown(UiNotice::Kind::Damaged));
    EXPECT_FALSE(Shown().WasShown(UiNotice::Kind::NotKept));  // the fresh store is written fine
    // Starting again on the fresh store finds nothing to tell.
    GameWorld& again = Restart();
    again.Frames(420);
    EXPECT_FALSE(Data::GameData::StoreSalvaged());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}
