// The consent form, the waiting overlay and the video card in the real scenes.
#include <fstream>
#include <optional>

#include "GameFixture.h"
#include "engine/ui/UiText.h"
#include "game/core/Loading.h"
#include "game/screens/UiManager.h"
#include "game/services/AdsManager.h"
#include "game/services/sdk/MediationService.h"

using Plugins::AdsManager;

namespace {

// Runs the real scenes frame by frame at 60 frames a second and checks what the ad layers cover,
// what a tap can still reach and whether a reward callback has run. Shown is false for a missing
// object as well as for one that is inactive, itself or through a parent, while Reachable asks
// where a tap would land. Where a test needs special timing it writes ads.json before Start; it
// then asks AdsManager for a video, advances frames and presses the layer's own button. The
// callback's answer sits in an optional, so "never called" stays distinct from "called with
// false".
bool Shown(GameWorld& g, const char* name) {
    Engine::GameObject* obj = g.world->FindByName(name);
    return obj && obj->ActiveInHierarchy();
}

// The first button running `handler` would take a tap at its centre (nothing lies on top).
bool Reachable(const std::string& handler) {
    // Layouts are brought up to date first, since both the rectangle and the hit test depend on
    // current positions.
    Engine::Canvas::UpdateAllLayouts();
    auto buttons = Engine::UiQuery::ClickableButtons(handler);
    // No clickable button also gives false, so a false result proves a cover only after an earlier
    // true one.
    if (buttons.empty()) return false;
    auto rect = Engine::UiQuery::ScreenRect(buttons[0]->GetGameObject());
    return rect && Engine::UiQuery::ClickReceiverAt(rect->Center()) == &buttons[0]->GetGameObject();
}

}  // namespace

TEST_F(ScenarioTest, AFreshInstallIsAskedForConsentOverTheLoadingAndHomeScreensUntilItAnswers) {
    GameWorld& g = Start(Consent::AsStored);
    g.Frames(3);
    EXPECT_TRUE(Shown(g, "ConsentForm"));
    EXPECT_TRUE(Core::Loading::Instance()->LoadingGo()->ActiveSelf());
    // The loading goes on behind the form: the home scene arrives on its usual frame.
    g.Frames(298);
    EXPECT_EQ(g.ActiveScene(), "UI");
    g.Frames(40);
    EXPECT_TRUE(Shown(g, "ConsentForm"));
    EXPECT_FALSE(g.Click("OnPlayButton"));  // the form takes the touches
    ASSERT_TRUE(g.Click("OnAcceptAllButton"));
    g.Frames(1);
    EXPECT_FALSE(Shown(g, "ConsentForm"));
    EXPECT_TRUE(AdsManager::CanShowAds());
    EXPECT_TRUE(g.Click("OnPlayButton"));

    // The second run finds the stored answer, so mediation starts without a tap. Use `again` from
    // here on, as `g` belongs to the first run.
    GameWorld& again = Restart(Consent::AsStored);
    again.Frames(5);
    EXPECT_FALSE(Shown(again, "ConsentForm"));
    EXPECT_TRUE(AdsManager::Instance()->MediationStarted());
}

TEST_F(ScenarioTest, AnsweringTheFormDuringTheLoadingDoesNotHoldIt) {
    GameWorld& g = Start(Consent::AsStored);
    g.Frames(60);
    ASSERT_TRUE(g.Click("OnDeclineButton"));  // the pause and resume of the bar come in one call
    // The 62 is the 60 frames above plus two for the tap, so this ends on frame 300, still in
    // Startup, and the next frame brings the home scene, as 3 + 298 = 301 does in the test above.
    g.Frames(300 - 62);
    EXPECT_EQ(g.ActiveScene(), "Startup");
    g.Frames(1);
    EXPECT_EQ(g.ActiveScene(), "UI");
    EXPECT_TRUE(AdsManager::Instance()->MediationStarted());
}

TEST_F(ScenarioTest, ARewardedVideoPlaysAboveAnOpenPopupAndPaysOutWhenClosed) {
    GameWorld& g = Start();
    g.Frames(340);
    UiPopup::UiManager::Instance()->OpenComplete(nullptr);
    g.Frames(2);
    ASSERT_TRUE(Reachable("OnCaptureButton"));
    std::optional<bool> answer;
    AdsManager::Instance()->ShowVideoReward([&](bool ok) { answer = ok; });
    g.Frames(2);
    EXPECT_TRUE(Shown(g, "VideoCard"));
    EXPECT_FALSE(Reachable("OnCaptureButton"));  // the card covers the popup
    g.Frames(5 * 60);
    ASSERT_TRUE(g.Click("OnCloseVideoButton"));
    g.Frames(2);
    EXPECT_FALSE(Shown(g, "VideoCard"));
    EXPECT_EQ(answer, std::optional<bool>(true));
}

TEST_F(ScenarioTest, TheWaitingOverlayCoversThePopupsAndItsCloseButtonDropsTheRequest) {
    std::ofstream(std::filesystem::path(dir) / "ads.json") << R"({"availableAfter": "never"})";
    GameWorld& g = Start();
    g.Frames(340);
    UiPopup::UiManager::Instance()->OpenComplete(nullptr);
    g.Frames(2);
    ASSERT_TRUE(Reachable("OnCaptureButton"));
    std::optional<bool> answer;
    AdsManager::Instance()->ShowVideoReward([&](bool ok) { answer = ok; });
    g.Frames(2);
    EXPECT_TRUE(Shown(g, "_loadingAds"));
    EXPECT_FALSE(Reachable("OnCaptureButton"));
    ASSERT_TRUE(g.Click("OnXAdsButton"));
    EXPECT_FALSE(Shown(g, "_loadingAds"));
    // Five more seconds pass to catch a late callback. The check below tests for an empty
    // optional, so even an answer of false would fail it.
    g.Frames(300);
    EXPECT_FALSE(answer);
}

// Times in ads.json beyond their range (1e308 s, a negative one) are refused for the default:
// the card counts down the default five seconds and always comes to its close control.
TEST_F(ScenarioTest, AVideoTimeOutOfRangeInTheSettingsStillEndsWithAWayOut) {
    struct Case {
        const char* settings;
        double duration, availableAfter;
    };
    const Plugins::Sdk::AdsSettings defaults;
    // Each field is judged on its own: 120 and 86400 are accepted, 120.5 and 86401 fall back to
    // the defaults, and a bad duration leaves a good availableAfter of 0 in force.
    const Case cases[] = {
        {R"({"duration": 1e308, "availableAfter": 0})", defaults.duration, 0.0},
        {R"({"duration": -3, "availableAfter": 1e308})", defaults.duration, *defaults.availableAfter},
        {R"({"duration": 120, "availableAfter": 86400})", 120.0, 86400.0},
        {R"({"duration": 120.5, "availableAfter": 86401, "revenue": 1e308})", defaults.duration, *defaults.availableAfter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const std::string path = dir + "/ads.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(path) << c.settings;
        const auto s = Plugins::Sdk::AdsSettings::Load(path);
        EXPECT_DOUBLE_EQ(s.duration, c.duration);
        ASSERT_TRUE(s.availableAfter);
        EXPECT_DOUBLE_EQ(*s.availableAfter, c.availableAfter);
        EXPECT_LE(s.revenue.value_or(0.0), Plugins::Sdk::AdsSettings::kMaxRevenue);
    }
    // The loop left the last case in the file. The first one makes the video available at once and
    // has its duration of 1e308 replaced by the default.
    std::ofstream(dir + "/ads.json") << cases[0].settings;
    GameWorld& g = Start();
    g.Frames(340);
    std::optional<bool> answer;
    AdsManager::Instance()->ShowVideoReward([&](bool ok) { answer = ok; });
    g.Frames(2);
    ASSERT_TRUE(Shown(g, "VideoCard"));
    const auto* countdown = Plugins::Sdk::MediationService::Instance()->countdownText;
    // At most two frames of the card have run, so about 4.97 s are left and the text still reads
    // 5.
    EXPECT_EQ(countdown->Text(), "Reward in 5 s");
    g.Frames(5 * 60);
    ASSERT_TRUE(g.Click("OnCloseVideoButton"));
    g.Frames(2);
    EXPECT_FALSE(Shown(g, "VideoCard"));
    EXPECT_EQ(answer, std::optional<bool>(true));
}
