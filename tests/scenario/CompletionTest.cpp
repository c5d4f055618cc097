#include <climits>
#include <fstream>
#include <optional>
#include <sstream>

#include "GameFixture.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/Loading.h"
#include "game/data/GalleryData.h"
#include "game/makeover/GameManager.h"
#include "game/photos/ScreenShotHandler.h"
#include "game/screens/UiButton.h"
#include "game/screens/UiComplete.h"
#include "game/screens/UiManager.h"
#include "game/services/AdsManager.h"
#include "game/services/sdk/MediationService.h"

using Data::GameData;
using UiPopup::UiComplete;

namespace {

// The finished makeover of character 0, its completion popup open over her.
UiComplete* OpenCompletion(GameWorld& g, int hearts = 0, bool tutorialDone = true) {
    GameData::SetCurrentStep(0, 21);
    GameData::SetStep(0, 21);
    GameData::SetHeart(hearts);
    GameData::SetCompleteTut(tutorialDone);
    g.Frames(1);
    g.world->Scenes().LoadScene(Scenes::kPlay);
    g.Frames(2);
    Controller::GameManager::Instance()->OnNextButton();  // past the last step
    g.Frames(2);
    return UiPopup::UiManager::Instance()->Complete();
}

// Takes the photo and steps until the tapping stage shows (or gives up after 10 s).
bool ToTapping(GameWorld& g, UiComplete* popup) {
    if (!g.Click("OnCaptureButton")) return false;
    for (int i = 0; i < 600 && popup->Phase() != 1; ++i) g.Frames(1);
    return popup->Phase() == 1;
}

// Steps until the get button is full size (or gives up after 20 s).
bool ToResult(GameWorld& g, UiComplete* popup) {
    for (int i = 0; i < 1200 && popup->buttonGet->GetTransform().LocalScale().x < 1.0f; ++i) g.Frames(1);
    return popup->buttonGet->GetTransform().LocalScale().x >= 1.0f;
}

// After a tap that asked for a video: the stand-in video plays to its end and is closed; its
// reward is answered a frame later.
bool WatchVideo(GameWorld& g) {
    if (!Plugins::AdsManager::Instance()->HasPendingRequest()) return false;
    g.Frames(static_cast<int>(Plugins::Sdk::AdsSettings{}.duration * 60.0) + 10);
    if (!g.Click("OnCloseVideoButton")) return false;
    g.Frames(2);
    return true;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Completion : public ScenarioTest {
protected:
    // Ends the run and empties its data folder: the next Start is a fresh install.
    void Wipe() {
        game.reset();
        for (const auto& f : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(f.path());
    }
};

}  // namespace

TEST_F(Completion, TheFinaleRunsOnItsTimetableFromTheCapturePress) {
    GameWorld& g = Start();
    UiComplete* popup = OpenCompletion(g);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Phase(), 0);
    EXPECT_EQ(GameData::Level(), 0);  // not before the photo has been shown

    // Per frame after the capture press (frame 0): the camera frame's world y, whether the photo
    // is inside it, the photo panel's y and the stage shown.
    Engine::Transform& frame = popup->cameraFrame->GetTransform();
    const float frameStart = frame.Position().y;
    ASSERT_TRUE(g.Click("OnCaptureButton"));
    EXPECT_EQ(popup->Phase(), -1);
    EXPECT_FALSE(popup->phases[0]->ActiveSelf());
    struct Sample {
        float frameY, frameAnchorY, panelY;
        bool photoInFrame, panelShown;
        int phase, level;
    };
    std::vector<Sample> s;
    auto sample = [&] {
        s.push_back({frame.Position().y, popup->cameraFrame->AnchoredPosition().y, popup->photoInfo->AnchoredPosition().y,
                     popup->photoInCamera->sprite != nullptr, popup->photoInfoGo->ActiveSelf(), popup->Phase(), GameData::Level()});
    };
    sample();
    for (int i = 0; i < 60 * 8; ++i) {
        g.Frames(1);
        sample();
    }
    // The drop: starts after 0.25 s, arrives at 1.0 s.
    EXPECT_FALSE(s[14].photoInFrame);
    EXPECT_TRUE(s[15].photoInFrame);
    EXPECT_FLOAT_EQ(s[15].frameY, frameStart);
    EXPECT_NE(s[16].frameY, frameStart);
    EXPECT_NE(s[59].frameY, s[60].frameY);
    EXPECT_FLOAT_EQ(s[60].frameY, s[61].frameY);  // arrived, and the flashes begin
    // The flashes (3 or 4, 0.3 to 0.5 s apart) end at some frame E, where the panel is shown.
    size_t e = 0;
    while (e < s.size() && !s[e].panelShown) ++e;
    ASSERT_LT(e, s.size());
    EXPECT_GE(e, 60u + 54u);
    EXPECT_LE(e, 60u + 121u);
    struct Row {
        int frame;  // after E
        float frameAnchorY;  // NaN: still moving
        float panelY;        // NaN: moving
        int phase;
    };
    const float moving = std::numeric_limits<float>::quiet_NaN();
    const float panelStart = s[e].panelY;
    const Row rows[] = {
        {44, moving, panelStart, -1}, {45, -1500.0f, panelStart, -1},   // the frame leaves by 0.75 s
        {60, -1500.0f, panelStart, -1}, {61, -1500.0f, moving, -1},     // the panel rises at 1.0 s ...
        {89, -1500.0f, moving, -1}, {90, -1500.0f, 200.0f, -1},         // ... to 200 at 1.5 s
        {210, -1500.0f, 200.0f, -1}, {211, -1500.0f, moving, -1},       // falls at 3.5 s
        {239, -1500.0f, moving, -1}, {240, -1500.0f, -1600.0f, 1},      // gone at 4.0 s: stage 1
    };
    for (const Row& row : rows) {
        const Sample& at = s[e + static_cast<size_t>(row.frame)];
        SCOPED_TRACE(row.frame);
        constexpr float kPixel = 0.01f;  // rect positions go through world units and back
        if (std::isnan(row.frameAnchorY)) EXPECT_GT(at.frameAnchorY, -1500.0f + 0.1f);
        else EXPECT_NEAR(at.frameAnchorY, row.frameAnchorY, kPixel);
        if (std::isnan(row.panelY)) EXPECT_TRUE(std::abs(at.panelY - panelStart) > 0.1f && std::abs(at.panelY - 200.0f) > 0.1f);
        else EXPECT_NEAR(at.panelY, row.panelY, kPixel);
        EXPECT_EQ(at.phase, row.phase);
        EXPECT_EQ(at.level, row.phase == 1 ? 1 : 0);  // Level rises as the panel leaves
    }
    EXPECT_FALSE(s[e + 240].panelShown);
    EXPECT_EQ(GameData::PendingReward(), UiComplete::kBaseReward);  // stored with the raised Level
    Gallery::ScreenShotHandler::Instance()->WaitIdle();
    EXPECT_TRUE(std::filesystem::exists(dir + "/0.png"));
    // The gallery lists her photo in this session, not only after a restart.
    EXPECT_EQ(Scenes::Photos()->Count(), 1);
}

TEST_F(Completion, TheNextCompletionStartsFromTheSameScene) {
    GameWorld& g = Start();
    UiComplete* popup = OpenCompletion(g);
    const Engine::Vector2 frame = popup->cameraFrame->AnchoredPosition();
    const Engine::Vector2 panel = popup->photoInfo->AnchoredPosition();
    ASSERT_TRUE(ToTapping(g, popup));
    ASSERT_TRUE(g.Click("OnHeartButton"));
    ASSERT_TRUE(ToResult(g, popup));
    ASSERT_TRUE(g.Click("OnGetButton"));
    g.Frames(120);
    ASSERT_EQ(GameData::Level(), 1);
    GameData::SetCurrentStep(1, 21);
    GameData::SetStep(1, 21);
    g.world->Scenes().LoadScene(Scenes::kPlay);
    g.Frames(2);
    Controller::GameManager::Instance()->OnNextButton();
    g.Frames(2);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->Phase(), 0);
    EXPECT_EQ(popup->cameraFrame->AnchoredPosition(), frame);
    EXPECT_EQ(popup->photoInfo->AnchoredPosition(), panel);
    EXPECT_EQ(popup->photoInCamera->sprite, nullptr);
    EXPECT_EQ(popup->heartCountBar->GetTransform().LocalScale().x, 0.0f);
    EXPECT_EQ(popup->buttonGet->GetTransform().LocalScale().x, 0.0f);
    EXPECT_EQ(popup->heartText->Text(), "0");
    EXPECT_EQ(popup->timerText->Text(), "5");
    EXPECT_EQ(popup->Owed(), 50);
    ASSERT_TRUE(ToTapping(g, popup));  // and the photo sequence runs again
    EXPECT_EQ(GameData::Level(), 2);
}

TEST_F(Completion, PosesPlayOnHerRigWithAShortCrossfade) {
    GameWorld& g = Start();
    UiComplete* popup = OpenCompletion(g);
    ASSERT_NE(popup->_anim, nullptr);
    for (int n = 1; n <= 4; ++n) {
        const GameWorld::PressFeedback press = g.PressAndRelease("OnPoseButton", static_cast<size_t>(n - 1));
        ASSERT_TRUE(press.found) << n;
        EXPECT_TRUE(press.touchOnPress) << n;
        EXPECT_FALSE(press.touchOnClick) << "one touch sound a press, pose " << n;
        auto entry = popup->_anim->AnimationState()->Current();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->AnimationName(), "pose" + std::to_string(n));
        EXPECT_FALSE(entry->Loop());
        EXPECT_FLOAT_EQ(entry->mixDuration, UiComplete::kPoseMix);
    }
}

TEST_F(Completion, TheCountdownShowsFiveToOneAndNeverZero) {
    GameWorld& g = Start();
    UiComplete* popup = OpenCompletion(g);
    ASSERT_TRUE(ToTapping(g, popup));
    std::vector<std::string> shown;
    int framesInStageOne = 0;
    while (popup->Phase() == 1 && framesInStageOne < 400) {
        if (shown.empty() || shown.back() != popup->timerText->Text()) shown.push_back(popup->timerText->Text());
        g.Frames(1);
        ++framesInStageOne;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(popup->timerText->Text(), "1");
    EXPECT_EQ(framesInStageOne, 300);  // 5 s, then stage 2
    EXPECT_EQ(popup->Phase(), 2);
}

// Claims of one completion by taps and way out: what the get and video texts show and what is
// credited; the photo and claim events carry the same three-digit number.
TEST_F(Completion, TheRewardIsFiftyPlusTheTapsOrFiveTimesThatAfterAVideo) {
    struct Case {
        int taps;
        bool video;
        int credited;
        const char* getText;
        const char* videoText;
    };
    const Case cases[] = {
        {0, false, 50, "50 <sprite index=0>", "250"},
        {0, true, 250, "50 <sprite index=0>", "250"},
        {10, false, 60, "60 <sprite index=0>", "300"},
        {10, true, 300, "60 <sprite index=0>", "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.taps) + (c.video ? " taps, video" : " taps, get"));
        Wipe();
        GameWorld& g = Start();
        UiComplete* popup = OpenCompletion(g, 7);
        EXPECT_EQ(popup->heartGetText->Text(), "50 <sprite index=0>");
        EXPECT_EQ(popup->heartRewardText->Text(), "250");
        EXPECT_FALSE(popup->buttonReward->interactable);
        ASSERT_TRUE(ToTapping(g, popup));
        for (int i = 0; i < c.taps; ++i) ASSERT_TRUE(g.Click("OnHeartButton"));
        EXPECT_EQ(popup->heartText->Text(), std::to_string(c.taps));
        ASSERT_TRUE(ToResult(g, popup));
        g.Frames(60);  // the last hearts land
        EXPECT_EQ(popup->heart, 50 + c.taps);
        EXPECT_EQ(popup->heartCount, 0);
        EXPECT_EQ(popup->heartGetText->Text(), c.getText);
        EXPECT_EQ(popup->heartRewardText->Text(), c.videoText);
        // Beside its count the video button says what it gives, in a mark of its own.
        const Engine::GameObject* mark = popup->buttonReward->GetGameObject().FindChild("TimesFive");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->FindChild("Label")->GetComponent<Engine::UiText>()->Text(), "\u00d75");
        EXPECT_TRUE(Engine::UiQuery::IsVisible(*mark));
        EXPECT_TRUE(popup->buttonReward->interactable);
        EXPECT_EQ(GameData::Heart(), 7);  // nothing credited yet
        if (c.video) {
            ASSERT_TRUE(g.Click("OnRewardButton"));
            ASSERT_TRUE(WatchVideo(g));
        } else {
            ASSERT_TRUE(g.Click("OnGetButton"));
        }
        EXPECT_EQ(GameData::Heart(), 7 + c.credited);
        EXPECT_EQ(GameData::PendingReward(), 0);
        g.Frames(120);
        EXPECT_EQ(g.ActiveScene(), "UI");
        EXPECT_FALSE(popup->IsOpen());
        EXPECT_EQ(GameData::Heart(), 7 + c.credited);  // credited once
        EXPECT_EQ(GameData::Level(), 1);
        const std::string events = ReadAll(dir + "/analytics.jsonl");
        EXPECT_NE(events.find("PLAY_001_5_PHOTO_SHOOT"), std::string::npos);
        EXPECT_NE(events.find(c.video ? "PLAY_001_6_CLAIM_AD" : "PLAY_001_6_CLAIM\""), std::string::npos);
    }
}

// The tapped hearts fly to something the player sees: their end point is shown (active, not
// scaled away) for the whole flight, and it lies on the video button, whose text counts up.
TEST_F(Completion, TheTappedHeartsFlyIntoTheShownRewardButton) {
    GameWorld& g = Start();
    UiComplete* popup = OpenCompletion(g);
    ASSERT_TRUE(ToTapping(g, popup));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(g.Click("OnHeartButton"));
    for (int i = 0; i < 900 && popup->Phase() != 2; ++i) g.Frames(1);
    ASSERT_EQ(popup->Phase(), 2);
    auto shownScale = [popup](const Engine::Transform* t) {  // within the popup
        float k = 1.0f;
        for (; t && t != &popup->GetTransform(); t = t->Parent()) k *= t->LocalScale().x;
        return k;
    };
    int flightFrames = 0;
    for (int i = 0; i < 600 && popup->buttonGet->GetTransform().LocalScale().x < 1.0f; ++i) {
        if (popup->heartCount > 0 || popup->heart < 55) {
            ++flightFrames;
            ASSERT_TRUE(popup->t1->Owner().ActiveInHierarchy());
            ASSERT_GT(shownScale(popup->t1), 0.5f);
        }
        g.Frames(1);
    }
    EXPECT_GT(flightFrames, 0);
    EXPECT_EQ(popup->heart, 55);
    const Engine::Transform* onVideo = popup->t1;
    while (onVideo && onVideo != &popup->buttonReward->GetTransform()) onVideo = onVideo->Parent();
    EXPECT_NE(onVideo, nullptr);
}

TEST_F(Completion, AFailedVideoLeavesThePopupOpenWithBothButtonsUsable) {
    std::ofstream(std::filesystem::path(dir) / "ads.json") << R"({"showFails": true})";
    GameWorld& g = Start();
    UiComplete* popup = OpenCompletion(g, 7);
    ASSERT_TRUE(ToTapping(g, popup));
    ASSERT_TRUE(ToResult(g, popup));
    ASSERT_TRUE(g.Click("OnRewardButton"));
    g.Frames(10);  // the video fails to show
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(GameData::Heart(), 7);
    ASSERT_TRUE(g.Click("OnGetButton"));
    EXPECT_EQ(GameData::Heart(), 7 + 50);
}

TEST_F(Completion, TheFirstCompletionWaitsForTheFirstTapAndItsHintIsNeverInThePhoto) {
    GameWorld& g = Start();
    UiComplete* popup = OpenCompletion(g, 0, /*tutorialDone=*/false);
    ASSERT_TRUE(g.Click("OnCaptureButton"));
    while (popup->Phase() != 1) {
        ASSERT_FALSE(popup->completeTut->ActiveInHierarchy());  // hidden through the whole photo
        g.Frames(1);
    }
    EXPECT_TRUE(popup->completeTut->ActiveInHierarchy());
    g.Frames(600);
    EXPECT_EQ(popup->Phase(), 1);
    EXPECT_EQ(popup->timerText->Text(), "5");
    ASSERT_TRUE(g.Click("OnHeartButton"));
    EXPECT_TRUE(GameData::CompleteTut());
    EXPECT_FALSE(popup->completeTut->ActiveInHierarchy());
    g.Frames(301);
    EXPECT_EQ(popup->Phase(), 2);
    EXPECT_EQ(popup->heart + popup->heartCount, 51);
}

// Leaving through the settings popup's home button: it grants its own 50, and the scene change
// closes the popup, which pays 50 plus every tap, also hearts still in flight; a callback of the
// flight after that pays nothing.
TEST_F(Completion, LeavingEarlyPaysTheRewardAndEveryTapOnce) {
    struct Case {
        const char* when;
        int level;
    };
    for (const Case c : {Case{"posing", 0}, Case{"tapping", 1}, Case{"in flight", 1}}) {
        SCOPED_TRACE(c.when);
        Wipe();
        GameWorld& g = Start();
        UiComplete* popup = OpenCompletion(g, 5);
        int taps = 0;
        if (std::string(c.when) != "posing") {
            ASSERT_TRUE(ToTapping(g, popup));
            for (; taps < 30; ++taps) ASSERT_TRUE(g.Click("OnHeartButton"));
        }
        if (std::string(c.when) == "in flight") {
            for (int i = 0; i < 800 && popup->heartCount == taps; ++i) g.Frames(1);
            g.Frames(2);
            ASSERT_GT(popup->heartCount, 0);
            ASSERT_LT(popup->heart, 50 + taps);  // some left the counter, not all arrived
        }
        ASSERT_TRUE(g.Click("UiGame::OnSettingButton"));
        ASSERT_TRUE(g.Click("UiSetting::OnHomeButton"));
        EXPECT_FALSE(popup->IsOpen());
        EXPECT_EQ(GameData::Heart(), 5 + 50 + 50 + taps);
        EXPECT_EQ(GameData::Level(), c.level);
        EXPECT_EQ(GameData::PendingReward(), 0);
        g.Frames(300);  // the flight's last callbacks
        EXPECT_EQ(GameData::Heart(), 5 + 50 + 50 + taps);
    }
}

TEST_F(Completion, AKillDuringTheCountdownLosesNoHeartsAndARestartCreditsThemOnce) {
    GameWorld& g = Start();
    UiComplete* popup = OpenCompletion(g, 9);
    ASSERT_TRUE(ToTapping(g, popup));
    ASSERT_EQ(GameData::Level(), 1);
    // The store as a kill leaves it (every write is durable when it returns), put back after the
    // run's orderly end, which would have paid the reward itself.
    TempFolder killed;
    for (const auto& f : std::filesystem::directory_iterator(dir)) {
        if (f.path().filename().string().rfind("settings.db", 0) == 0) {
            std::filesystem::copy_file(f.path(), std::filesystem::path(killed.Path()) / f.path().filename());
        }
    }
    Wipe();
    for (const auto& f : std::filesystem::directory_iterator(killed.Path())) {
        std::filesystem::copy_file(f.path(), std::filesystem::path(dir) / f.path().filename());
    }
    Start().Frames(2);
    EXPECT_EQ(GameData::Heart(), 9 + 50);
    EXPECT_EQ(GameData::PendingReward(), 0);
    EXPECT_EQ(GameData::Level(), 1);
    EXPECT_EQ(UiPopup::UiManager::Instance()->heartBarText->Text(), "59");
    Restart();
    EXPECT_EQ(GameData::Heart(), 59);  // once
}

TEST_F(Completion, ACompletionOnANearlyFullPurseStopsAtTheLargestCount) {
    GameWorld& g = Start();
    OpenCompletion(g, 2147483600);
    Core::Loading::Instance()->Load("UI", false);  // credits the 50 pending hearts
    EXPECT_EQ(GameData::Heart(), INT_MAX);
}
