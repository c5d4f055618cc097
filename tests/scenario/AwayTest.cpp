// The app away and back in the real scenes, sent away by a script's `pause` and brought back by
// `resume` as the platform would: the completion countdown and the video card's countdown are
// held, taps while away are lost, the sound is silent and comes back exactly as it was, and a
// photo being written is on disk before the app is away.
#include <filesystem>

#include "GameFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Script.h"
#include "engine/platform/ScriptPlayer.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/makeover/GameManager.h"
#include "game/photos/ScreenShotHandler.h"
#include "game/screens/UiComplete.h"
#include "game/screens/UiManager.h"
#include "game/services/AdsManager.h"
#include "game/services/sdk/MediationService.h"

using Data::GameData;
using UiPopup::UiComplete;
using UiPopup::UiManager;

namespace {

class Away : public ScenarioTest {
protected:
    // Plays `text` as a script, frame by frame, as `lumetta --script` does.
    void Play(const std::string& text) {
        std::vector<Engine::ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(Engine::ParseScript(text, "away.txt", commands, error)) << error;
        Engine::ScriptPlayer player(commands, "away.txt", {.screenshots = dir});
        while (player.BeforeFrame(*game->world)) game->world->Step();
        ASSERT_FALSE(player.Failed()) << player.Error();
    }
    // The finished makeover of character 0 with its completion popup in the tapping stage.
    UiComplete* Tapping() {
        GameWorld& g = Start();
        GameData::SetCurrentStep(0, 21);
        GameData::SetStep(0, 21);
        GameData::SetCompleteTut(true);
        g.Frames(1);
        g.world->Scenes().LoadScene(Scenes::kPlay);
        g.Frames(2);
        Controller::GameManager::Instance()->OnNextButton();  // past the last step
        g.Frames(2);
        UiComplete* popup = UiManager::Instance()->Complete();
        if (!popup || !g.Click("OnCaptureButton")) return nullptr;
        for (int i = 0; i < 600 && popup->Phase() != 1; ++i) g.Frames(1);
        return popup->Phase() == 1 ? popup : nullptr;
    }
};

}  // namespace

TEST_F(Away, TheCompletionCountdownIsHeldWhileAwayAndTapsThenAreLost) {
    UiComplete* popup = Tapping();
    ASSERT_NE(popup, nullptr);
    Play("wait 2\nclick OnHeartButton\n");
    ASSERT_EQ(popup->heartCount, 1);
    const std::string shown = popup->timerText->Text();
    Core::SoundManager* sound = Core::SoundManager::Instance();
    const bool musicPlaying = UiManager::Instance()->BgMusic().IsPlaying();
    const bool endingPlaying = sound->IsPlaying(Core::SFX::EndingBgm);
    EXPECT_FALSE(musicPlaying) << "the completion pauses the music";

    Play("pause\nwait 30\nclick OnHeartButton\ntap 540 1500\nwait 30\n");
    EXPECT_TRUE(Engine::AudioSystem::IsSuspended());
    EXPECT_EQ(popup->timerText->Text(), shown);
    EXPECT_EQ(popup->Phase(), 1);
    EXPECT_EQ(popup->heartCount, 1) << "a tap while away is lost";

    Play("resume\n");
    EXPECT_FALSE(Engine::AudioSystem::IsSuspended());
    EXPECT_EQ(UiManager::Instance()->BgMusic().IsPlaying(), musicPlaying) << "paused before, paused after";
    EXPECT_EQ(sound->IsPlaying(Core::SFX::EndingBgm), endingPlaying);
    // What is left of the five seconds: three of them, 2 s and two tap frames having been played.
    int frames = 0;
    while (popup->Phase() == 1 && frames < 600) {
        game->Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 300 - 120 - 2);
    EXPECT_EQ(popup->Phase(), 2);
}

TEST_F(Away, TheVideoCardsCountdownIsHeldWhileAway) {
    GameWorld& g = Start();
    g.Frames(400);
    std::optional<bool> answer;
    Plugins::AdsManager::Instance()->ShowVideoReward([&](bool ok) { answer = ok; });
    Play("wait 2\n");
    auto* card = Plugins::Sdk::MediationService::Instance();
    ASSERT_TRUE(card->Playing());
    const std::string shown = card->countdownText->Text();
    Play("pause\nwait 60\nresume\n");
    EXPECT_EQ(card->countdownText->Text(), shown);
    EXPECT_FALSE(answer);
    int frames = 0;
    while (!answer && frames < 600) {
        g.Frames(1);
        ++frames;
    }
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_NEAR(frames, 3 * 60, 3) << "the reward after the three seconds left, not before";
}

TEST_F(Away, APhotoBeingWrittenIsOnDiskBeforeTheAppIsAway) {
    screenWidth = 1536;  // a large photo, still being written when the app goes away
    screenHeight = 2048;
    GameWorld& g = Start();
    g.Frames(400);
    auto* handler = Gallery::ScreenShotHandler::Instance();
    handler->TakeScreenShot(7);
    g.Frames(1);  // captured at the end of this frame, then written off the frame loop
    const std::filesystem::path photo = std::filesystem::path(dir) / "7.png";
    g.world->SetPaused(true);
    ASSERT_TRUE(std::filesystem::exists(photo));
    EXPECT_GT(std::filesystem::file_size(photo), 10000u);
    for (const auto& f : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(f.path().filename().string().find(".tmp"), std::string::npos) << "no half-written file left";
    }
    g.world->SetPaused(false);
}
