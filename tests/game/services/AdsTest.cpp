// The rewarded-video request, the consent tests and flow, remote configuration and the revenue
// reports, on a world holding the services and their local stand-ins (no screens).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>

#include "common/TempFolder.h"
#include "engine/device/DefaultPreferences.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "game/core/RootManager.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"
#include "game/services/sdk/ConsentService.h"
#include "game/services/sdk/MediationService.h"
#include "game/services/sdk/RemoteConfigService.h"

using namespace Engine;
using Plugins::AdsManager;
using Plugins::Sdk::ConsentService;
using Plugins::Sdk::MediationService;

namespace {

// Expects one JSON value on each line; an empty or malformed line throws. A missing file gives an
// empty list. The ordered type keeps the keys as written, which the check of the impression's
// parameters needs.
std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& path) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

// SetUp makes only an empty data folder and Boot makes the services, so a test writes its JSON
// files in between and the services find them when they start. The pointers are valid from Boot
// until the world is replaced or reset.
class AdsWorld : public ::testing::Test {
protected:
    std::optional<TempFolder> tmp;  // made anew by each SetUp: table tests start over with TearDown(); SetUp();
    std::filesystem::path dir;
    std::unique_ptr<World> world;
    AdsManager* ads = nullptr;
    MediationService* mediation = nullptr;
    ConsentService* consent = nullptr;
    Plugins::RootManager* root = nullptr;
    int frame = 0;  // the number of the frame being stepped; requests before stepping are frame 0

    void SetUp() override {
        dir = tmp.emplace().Path();
        DataFolder::Set(dir.string());
    }
    // Also works when Boot has not run, as in table tests, which call it before their first row.
    // The preferences close after the world, so services can still store values while shutting
    // down, and the folder goes last because their files are in it.
    void TearDown() override {
        if (world) world->Shutdown();
        world.reset();
        DefaultPreferences::Close();
        Device::Load("");
        DataFolder::Set("");
        tmp.reset();
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    // The services as the start-up scene makes them; consent given unless told otherwise.
    void Boot(bool consented = true) {
        Device::Load(dir.string());
        // Has to come before the services wake: without passing strings they would wait for the
        // player's answer.
        if (consented) ConsentService::Store(true);
        world = std::make_unique<World>();
        root = world->CreateObject("RootManager")->AddComponent<Plugins::RootManager>();
        world->CreateObject("HandleAnalytics")->AddComponent<Plugins::HandleAnalytics>();
        world->CreateObject("RemoteConfigService")->AddComponent<Plugins::Sdk::RemoteConfigService>();
        consent = world->CreateObject("ConsentService")->AddComponent<ConsentService>();
        mediation = world->CreateObject("MediationService")->AddComponent<MediationService>();
        // Its fields are set before it wakes, as in the scene.
        GameObject* obj = world->CreateObject("AdsManager");
        obj->SetActive(false);
        GameObject* overlay = world->CreateObject("_loadingAds", obj);
        GameObject* x = world->CreateObject("btn_X_ads", overlay);
        overlay->SetActive(false);
        ads = obj->AddComponent<AdsManager>();
        ads->_loadingAds = overlay;
        ads->btn_X_ads = x->AddComponent<Button>();
        obj->SetActive(true);
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Counted before the step, so a callback run inside the n-th step after a reset to 0
            // sees n.
            ++frame;
            world->Step();
        }
    }
    bool OverlayShown() const { return ads->_loadingAds->ActiveSelf(); }
};

}  // namespace

// ---- what ShowVideoReward answers ----

TEST_F(AdsWorld, ShowVideoRewardAnswersAsItsTableSays) {
    // Says in which frame the answer is due: inside the call itself, one frame after the reward,
    // in the frame of the failure, or at frame 250.
    enum class When { AtOnce, FrameAfterReward, AtFailure, AtBudgetEnd, Never };
    struct Row {
        const char* situation;
        std::string adsJson;
        bool testFlag = false;
        int config = 1;
        bool offline = false;
        bool pressX = false;
        // Empty means that the callback must not run at all, which is different from an answer of
        // false.
        std::optional<bool> answer;
        When when = When::Never;
    };
    // Left without braces so that a row can add fields before it closes the object.
    const std::string ready = R"("availableAfter": 0, "duration": 1, "autoClose": true)";
    const Row rows[] = {
        {"test flag", "{" + ready + "}", true, 1, false, false, true, When::AtOnce},
        {"videos switched off", "{" + ready + "}", false, 0, false, false, true, When::AtOnce},
        {"no network", "{" + ready + "}", false, 1, true, false, std::nullopt, When::Never},
        {"rewarded before the close", "{" + ready + R"(, "reward": "beforeClose"})", false, 1, false, false, true, When::FrameAfterReward},
        {"rewarded after the close", "{" + ready + R"(, "reward": "afterClose"})", false, 1, false, false, true, When::FrameAfterReward},
        {"closed without reward", "{" + ready + R"(, "reward": "none"})", false, 1, false, false, std::nullopt, When::Never},
        {"show failed", "{" + ready + R"(, "showFails": true})", false, 1, false, false, false, When::AtFailure},
        {"never available", R"({"availableAfter": "never"})", false, 1, false, false, false, When::AtBudgetEnd},
        {"overlay closed", R"({"availableAfter": "never"})", false, 1, false, true, std::nullopt, When::Never},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.situation);
        TearDown();
        SetUp();
        frame = 0;
        Write("ads.json", row.adsJson);
        // Both lines write the same file, so a row may be offline or use the test flag, not both.
        if (row.offline) Write("device.json", R"({"internetReachable": false})");
        if (row.testFlag) Write("device.json", R"({"isTestAD": true})");  // the device layer sets the app root's flag
        Boot();
        Step(2);  // the video (if any) is loaded
        EXPECT_EQ(root->isTestAD, row.testFlag);
        // Set after the first steps, because the remote fetch completes there and could change the
        // value.
        ads->configShowRewardedAd = row.config;
        int rewardFrame = -1, failFrame = -1;
        mediation->onAdRewarded.Add([&](const std::string&) { rewardFrame = frame; });
        mediation->onAdShowFailed.Add([&](const std::string&) { failFrame = frame; });

        std::vector<std::pair<int, bool>> answers;
        Log::SetCapture(true);
        Log::ClearCaptured();
        // The steps that loaded the video must not count, as the expected frames are measured from
        // the request.
        frame = 0;
        ads->ShowVideoReward([&](bool ok) { answers.emplace_back(frame, ok); });
        bool answeredInCall = !answers.empty();
        if (row.pressX) {
            Step(10);
            EXPECT_TRUE(OverlayShown());
            ads->btn_X_ads->onClick.Invoke();
            EXPECT_FALSE(OverlayShown());
        }
        // Well past the budget of 250 frames and the 1 s video, so a late or second answer would
        // be caught.
        Step(400);
        Log::SetCapture(false);

        if (!row.answer) {
            EXPECT_TRUE(answers.empty());
        } else {
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(answers[0].second, *row.answer);
            switch (row.when) {
                case When::AtOnce: EXPECT_TRUE(answeredInCall); break;
                // The answer comes one step after the reward: a reward in frame 60 is answered in
                // frame 61. A failed show, in contrast, is answered in the very frame it fails.
                case When::FrameAfterReward: EXPECT_EQ(answers[0].first, rewardFrame + 1); break;
                case When::AtFailure: EXPECT_EQ(answers[0].first, failFrame); break;
                case When::AtBudgetEnd: EXPECT_EQ(answers[0].first, 250); break;
                case When::Never: break;
            }
        }
        if (row.offline) {
            EXPECT_NE(Log::Captured().find("Connection Error"), std::string::npos);
            EXPECT_FALSE(mediation->Playing());
        }
        // Whatever the outcome, no row may leave the overlay up or a wait running.
        EXPECT_FALSE(OverlayShown());
        EXPECT_FALSE(ads->Waiting());
    }
}

TEST_F(AdsWorld, TheWaitEndsOnExactlyTheTwoHundredFiftiethFrame) {
    Write("ads.json", R"({"availableAfter": "never"})");
    Boot();
    Step(3);
    std::optional<int> answeredAt;
    frame = 0;
    ads->ShowVideoReward([&](bool ok) {
        EXPECT_FALSE(ok);
        answeredAt = frame;
    });
    EXPECT_TRUE(OverlayShown());
    // Frames 1 to 249 must pass unanswered, and the one step below is the 250th.
    Step(249);
    EXPECT_FALSE(answeredAt);
    EXPECT_TRUE(OverlayShown());
    Step(1);
    EXPECT_EQ(answeredAt, 250);
    EXPECT_FALSE(OverlayShown());
    // The callback stays stored after a false answer, as after a failed show.
    EXPECT_TRUE(ads->HasPendingRequest());
}

TEST_F(AdsWorld, ASecondRequestWhileWaitingIsTheOnlyOneAnswered) {
    Write("ads.json", R"({"availableAfter": 1.0, "duration": 0.5, "autoClose": true})");
    Boot();
    int first = 0, second = 0;
    ads->ShowVideoReward([&](bool) { ++first; });
    Step(10);
    EXPECT_TRUE(ads->Waiting());
    // Adds 1 for true and 100 for false, so a total of 1 means exactly one answer, and a true one;
    // two would give 2, 101 or 200.
    ads->ShowVideoReward([&](bool ok) { second += ok ? 1 : 100; });
    Step(200);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(mediation->Playing());
}

TEST_F(AdsWorld, AVideoThatBecomesAvailableWhileWaitingIsShownAndPaysOut) {
    // autoClose is not asked for here, so the test closes the video itself.
    Write("ads.json", R"({"availableAfter": 2.0, "duration": 1.0, "reward": "afterClose"})");
    Boot();
    std::optional<bool> answer;
    ads->ShowVideoReward([&](bool ok) { answer = ok; });
    EXPECT_TRUE(OverlayShown());
    Step(125);  // available after 2 s of the service's time
    EXPECT_TRUE(mediation->Playing());
    EXPECT_FALSE(OverlayShown());
    // 70 more frames take the 1 s video past its end before it is closed.
    Step(70);
    mediation->OnCloseVideoButton();  // the player closes the card at its end
    EXPECT_FALSE(answer);             // nothing inside the press
    // The reward is set to come after the close, and the answer a frame after the reward, so it
    // takes some steps to arrive.
    Step(3);
    EXPECT_EQ(answer, std::optional<bool>(true));
}

// ---- analytics and revenue ----

TEST_F(AdsWorld, AnImpressionWithRevenueIsReportedToAnalyticsAndAttribution) {
    Write("ads.json", R"({"availableAfter": 0, "duration": 0.1, "autoClose": true, "revenue": 0.25})");
    Boot();
    // The video has to be loaded before it is asked for, so that it is shown at once without the
    // wait.
    Step(2);
    ads->ShowVideoReward([](bool) {});
    Step(30);
    auto analytics = Lines(dir / "analytics.jsonl");
    ASSERT_EQ(analytics.size(), 3u);
    // Opening the video logs the first two events and the impression the third; the file keeps
    // them in this order.
    EXPECT_EQ(analytics[0]["event"], "V" + Plugins::RootManager::WithoutDots(Device::Version()) + "_AD_REWAREDVIDEO_OPEN");
    EXPECT_EQ(analytics[1]["event"], "ADS_REWARDVIDEO_TOTAL");
    EXPECT_EQ(analytics[2]["event"], "ad_impression");
    std::vector<std::string> keys;
    for (auto& [k, v] : analytics[2]["params"].items()) keys.push_back(k);
    // Comparing the list checks the order of the keys as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency", "value"}));
    EXPECT_EQ(analytics[2]["params"]["ad_platform"], "ironSource");
    EXPECT_EQ(analytics[2]["params"]["currency"], "USD");
    EXPECT_DOUBLE_EQ(analytics[2]["params"]["value"].get<double>(), 0.25);

    auto attribution = Lines(dir / "attribution.jsonl");
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_EQ(attribution[0]["params"]["source"], "ironsource_sdk");
    EXPECT_EQ(attribution[0]["params"]["currency"], "USD");
    EXPECT_DOUBLE_EQ(attribution[0]["params"]["revenue"].get<double>(), 0.25);
    EXPECT_EQ(attribution[0]["params"]["adRevenuePlacement"], MediationService::kPlacement);
}

TEST_F(AdsWorld, AnImpressionWithoutRevenueReportsNothing) {
    Write("ads.json", R"({"availableAfter": 0, "duration": 0.1, "autoClose": true, "revenue": null})");
    Boot();
    Step(2);
    ads->ShowVideoReward([](bool) {});
    Step(30);
    auto analytics = Lines(dir / "analytics.jsonl");
    ASSERT_EQ(analytics.size(), 2u);  // only the opening events
    EXPECT_FALSE(std::filesystem::exists(dir / "attribution.jsonl"));
}

TEST_F(AdsWorld, TheAppKeyComesFromTheSettingsAndIsNeverLogged) {
    Write("services.json", R"({"sdkKeyIS": "key-4711"})");
    // Debug is set to catch more detailed messages than Info would, and capture starts before Boot
    // because the key is read there.
    Log::SetLevel(LogLevel::Debug);
    Log::SetCapture(true);
    Log::ClearCaptured();
    Boot();
    Step(2);
    Log::SetCapture(false);
    Log::SetLevel(LogLevel::Info);
    EXPECT_EQ(ads->sdkKeyIS, "key-4711");
    EXPECT_TRUE(mediation->Initialised());
    EXPECT_EQ(Log::Captured().find("key-4711"), std::string::npos);
    // Shows that the log line about the key was captured, so the check above did not pass on an
    // empty log.
    EXPECT_NE(Log::Captured().find("app key set"), std::string::npos);
}

// ---- remote configuration ----

TEST_F(AdsWorld, RemoteConfigurationSetsTheVideoSwitchOrKeepsIt) {
    struct Row {
        const char* file;  // null: no file
        int before;        // the value when the fetch completes
        int after;
    };
    // A failed fetch keeps the value, a readable number replaces it, and text that is not wholly a
    // number keeps it. A good file without the key reads the default, so 3 becomes 1.
    const Row rows[] = {
        {nullptr, 1, 1},                                // a failed fetch
        {"{", 1, 1},                                    // malformed: a failed fetch
        {R"({"ConfigShowRewardedAd": "2"})", 1, 2},
        {R"({"ConfigShowRewardedAd": 0})", 1, 0},       // a number reads as its text
        {R"({"ConfigShowRewardedAd": "abc"})", 3, 3},   // does not parse: the old value stays
        {R"({"ConfigShowRewardedAd": "2x"})", 3, 3},
        {R"({"Other": "5"})", 3, 1},                    // the default "1" is read
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file ? row.file : "no file");
        TearDown();
        SetUp();
        if (row.file) Write("remote_config.json", row.file);
        Boot();
        EXPECT_EQ(ads->configShowRewardedAd, 1);
        // Set between Boot and the first step, since the fetch completes in that step.
        ads->configShowRewardedAd = row.before;
        Step(1);
        EXPECT_EQ(ads->configShowRewardedAd, row.after);
    }
}

TEST_F(AdsWorld, ARemoteValueOfTwoStillShowsVideos) {
    Write("remote_config.json", R"({"ConfigShowRewardedAd": "2"})");
    Write("ads.json", R"({"availableAfter": 0, "duration": 1})");
    Boot();
    Step(2);
    ASSERT_EQ(ads->configShowRewardedAd, 2);
    std::optional<bool> answer;
    ads->ShowVideoReward([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);  // not the at-once answer of videos switched off
    Step(2);
    EXPECT_TRUE(mediation->Playing());
}

// ---- consent ----

namespace {

// Vendor n is at index n - 1, so vendor 755 needs a string of at least 755 characters; a shorter
// one comes back all zeros.
std::string Vendors(size_t length, bool consent755) {
    std::string s(length, '0');
    if (consent755 && length >= 755) s[754] = '1';
    return s;
}

}  // namespace

TEST_F(AdsWorld, ConsentTestsReadTheStoredStrings) {
    struct Row {
        const char* what;
        std::string purposes, vendors, vendorLI, purposesLI;
        bool canShowAds, canShowPersonalized;
    };
    // Character n of a purposes string belongs to purpose n, so 1011000000 grants 1, 3 and 4, and
    // 0100001011 grants 2, 7, 9 and 10. Together they pass both tests, provided the vendor is set
    // in both vendor strings. In the second row 3 and 4 are missing, which allows ads but not
    // personalised ones. A vendor string of 754 characters fails even when all of them are 1.
    const Row rows[] = {
        {"all consented", "1111111111", Vendors(755, true), "", "", true, true},
        {"1, 2, 7, 9, 10 consented", "1100001011", Vendors(800, true), "", "", true, false},
        {"2, 7, 9, 10 under legitimate interest, vendor LI", "1011000000", Vendors(755, true), Vendors(755, true),
         "0100001011", true, true},
        {"2, 7, 9, 10 under legitimate interest, no vendor LI", "1011000000", Vendors(755, true), Vendors(755, false),
         "0100001011", false, false},
        {"vendor string shorter than 755", "1111111111", std::string(754, '1'), std::string(754, '1'), "1111111111",
         false, false},
        {"purpose 1 missing", "0111111111", Vendors(755, true), Vendors(755, true), "1111111111", false, false},
        {"nothing stored", "", "", "", "", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Deleting the key for an empty value keeps the previous row's string from being read
        // again.
        auto put = [](const char* key, const std::string& v) {
            if (v.empty()) DefaultPreferences::DeleteKey(key);
            else DefaultPreferences::SetString(key, v);
        };
        put(AdsManager::PURPOSE_CONSENT_KEY, r.purposes);
        put(AdsManager::VENDOR_CONSENT_KEY, r.vendors);
        put(AdsManager::VENDOR_LI_KEY, r.vendorLI);
        put(AdsManager::PURPOSE_LI_KEY, r.purposesLI);
        EXPECT_EQ(AdsManager::CanShowAds(), r.canShowAds);
        EXPECT_EQ(AdsManager::CanShowPersonalizedAds(), r.canShowPersonalized);
        EXPECT_EQ(AdsManager::IsCmpConsent(), r.canShowAds || r.canShowPersonalized);
    }
    // Positions count from 1: 0 is refused, 2 in 01 is the second character, and 3 lies past the
    // end.
    EXPECT_FALSE(AdsManager::HasAttribute("1", 0));
    EXPECT_TRUE(AdsManager::HasAttribute("01", 2));
    EXPECT_FALSE(AdsManager::HasAttribute("01", 3));
}

TEST_F(AdsWorld, TheFormIsAskedOnlyWhenTheStoredStringsFailAndAcceptingStoresPassingStrings) {
    Boot(/*consented=*/false);
    Step(3);
    EXPECT_FALSE(mediation->Initialised());  // waits for the player's answer
    consent->OnAcceptAllButton();
    EXPECT_FALSE(AdsManager::IsCmpConsent());  // stored by the service's next update
    Step(1);
    EXPECT_TRUE(AdsManager::CanShowAds());
    EXPECT_TRUE(AdsManager::CanShowPersonalizedAds());
    EXPECT_TRUE(mediation->Initialised());
    EXPECT_TRUE(mediation->Consent());
    EXPECT_TRUE(consent->CanRequestAds());

    // The next start finds passing strings: no flow, the service starts at once.
    world->Shutdown();
    // The folder is the same and this Boot stores no consent, so the passing strings have to come
    // from the acceptance above.
    Boot(/*consented=*/false);
    EXPECT_TRUE(mediation->Initialised());
    Step(3);
    EXPECT_FALSE(consent->CanRequestAds());  // never asked this run
    EXPECT_EQ(DefaultPreferences::GetString(AdsManager::PURPOSE_CONSENT_KEY, ""), "1111111111");
}

TEST_F(AdsWorld, DecliningStartsTheServiceWithoutConsentAndAsksAgainNextTime) {
    Boot(/*consented=*/false);
    Step(3);
    consent->OnDeclineButton();
    Step(1);
    EXPECT_TRUE(mediation->Initialised());
    EXPECT_FALSE(mediation->Consent());
    EXPECT_FALSE(AdsManager::IsCmpConsent());
    // Declining stores a string of full length, so the vendor test fails on its bit and not on the
    // length.
    EXPECT_EQ(DefaultPreferences::GetString(AdsManager::VENDOR_CONSENT_KEY, ""), std::string(755, '0'));

    world->Shutdown();
    // Same folder as before, so the zeros are still stored when this starts. Reading with none as
    // the fallback then tells a removed key from those zeros.
    Boot(/*consented=*/false);
    // The stored strings were reset before asking again.
    EXPECT_EQ(DefaultPreferences::GetString(AdsManager::VENDOR_CONSENT_KEY, "none"), "none");
    Step(3);
    EXPECT_FALSE(mediation->Initialised());
}

TEST_F(AdsWorld, OfflineTheUpdateFailsAndAdsStartWithConsent) {
    Write("device.json", R"({"internetReachable": false})");
    Boot(/*consented=*/false);
    // No button is pressed here: the failed update alone lets the service start.
    Step(3);
    EXPECT_TRUE(mediation->Initialised());
    EXPECT_TRUE(mediation->Consent());
}
