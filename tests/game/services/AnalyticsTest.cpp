/*
 * Checks the event log and the attribution start-up by running real components in a small world
 * and reading back the JSON Lines files and log text they leave in a temporary data folder. The
 * fixture points the data folder at that place before a test creates its components, and shuts the
 * world down before clearing it. Work that waits for the main loop is driven by explicit world
 * steps, while logged events are read straight after the call. Log capture is shared by the whole
 * process, so the tests that use it switch it off again.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"
#include "game/core/Format.h"
#include "game/core/RootManager.h"
#include "game/services/HandleAnalytics.h"

using namespace Engine;
using Plugins::HandleAnalytics;

// The child part brings its own separator only when it is not empty. Numbers are padded by the
// format before they reach the name: 11 + 1 under {0:000} gives 012, and 7 under {2:00} gives 07.
TEST(Analytics, NamesAreComposedWithTheVersionAndChild) {
    struct Row {
        std::string event, child, sent;
    };
    const Row rows[] = {
        {HandleAnalytics::REWARD_200_HEART, "", "V105_REWARD_200_HEART"},  // no trailing underscore
        {HandleAnalytics::PLAY_NEW_CHAR[0], Core::Format("{0:000}_{1}", 0 + 1, HandleAnalytics::PLAY_NEW_CHAR[1]),
         "V105_PLAY_001_1_NEW_CHAR"},
        {HandleAnalytics::PLAY_STEP_NEXT[0],
         Core::Format("{0:000}_{1}_{2:00}_{3}", 11 + 1, HandleAnalytics::PLAY_STEP_NEXT[1], 7, HandleAnalytics::PLAY_STEP_NEXT[2]),
         "V105_PLAY_012_3_STEP_07_NEXT"},
        {HandleAnalytics::PLAY_CONTINUE, Core::Format("{0:000}", 3), "V105_PLAY_CONTINUE_003"},
        {HandleAnalytics::USE_ITEM, "TOC2SAU", "V105_USE_ITEM_TOC2SAU"},
    };
    for (const Row& r : rows) EXPECT_EQ(HandleAnalytics::VersionedName("105", r.event, r.child), r.sent);
    EXPECT_EQ(Plugins::RootManager::WithoutDots("1.0.5"), "105");
}

namespace {

// A missing file yields an empty list, while a malformed or half-written line makes parse throw
// and so fails the test. The ordered JSON type keeps the keys as they stand in the file, which the
// key order check relies on.
std::vector<nlohmann::ordered_json> Lines(const std::string& path) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

struct AnalyticsWorld : ::testing::Test {
    TempFolder tmp;
    // Refers to the string held by tmp, so tmp must stay declared before it. World comes last and
    // is therefore destroyed while the folder object still exists.
    const std::string& dir = tmp.Path();
    World world;
    void SetUp() override { DataFolder::Set(dir); }
    void TearDown() override {
        // A test may already have shut the world down itself, so this has to work as a second
        // call.
        world.Shutdown();
        DataFolder::Set("");
    }
};

}  // namespace

TEST_F(AnalyticsWorld, EventsLandAsJsonLinesAndTheUnversionedOneHasNoPrefix) {
    GameObject* root = world.CreateObject("Root");
    root->AddComponent<Plugins::RootManager>();
    auto* analytics = world.CreateObject("HandleAnalytics")->AddComponent<HandleAnalytics>();
    world.Step();  // first run: version computed, dependency check asked
    EXPECT_EQ(analytics->dependencyStatus, Plugins::DependencyStatus::UnavailableOther);
    world.Step();  // its answer arrives on the main thread
    EXPECT_EQ(analytics->dependencyStatus, Plugins::DependencyStatus::Available);
    EXPECT_TRUE(analytics->CollectionEnabled());

    analytics->LogEventWithVersion(HandleAnalytics::AD_REWAREDVIDEO_OPEN, "");
    analytics->LogEventWithoutVersion(HandleAnalytics::ADS_REWARDVIDEO_TOTAL);
    auto lines = Lines(dir + "/analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    // The expected name is built from the build's own version, so a version change does not break
    // the test.
    EXPECT_EQ(lines[0]["event"], "V" + Plugins::RootManager::WithoutDots(LUMETTA_VERSION) + "_AD_REWAREDVIDEO_OPEN");
    EXPECT_EQ(lines[1]["event"], "ADS_REWARDVIDEO_TOTAL");
    EXPECT_TRUE(lines[0]["params"].is_object() && lines[0]["params"].empty());
    std::string time = lines[0]["time"];
    // Ten characters of date, the T, eight of time and the Z make 20.
    EXPECT_EQ(time.size(), 20u);  // 2026-12-23T15:04:05Z
    EXPECT_EQ(time.back(), 'Z');
    std::vector<std::string> keys;
    for (auto& [k, v] : lines[0].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "event", "params"}));

    // A second copy destroys itself; the first stays the instance.
    world.CreateObject("Copy")->AddComponent<HandleAnalytics>();
    world.Step();
    EXPECT_EQ(HandleAnalytics::Instance(), analytics);
    EXPECT_EQ(world.FindByName("Copy"), nullptr);
    Log::SetCapture(true);
    Log::ClearCaptured();
    // The analytics pointer must not be used after this line.
    world.Shutdown();  // the quit notice disposes the service (and the object is then freed)
    EXPECT_NE(Log::Captured().find("analytics: service disposed"), std::string::npos);
    Log::SetCapture(false);
}

TEST_F(AnalyticsWorld, AnUnwritableFileDropsEventsWithOneLineUntilAWriteWorksAgain) {
    auto* analytics = world.CreateObject("HandleAnalytics")->AddComponent<HandleAnalytics>();
    const std::string file = dir + "/analytics.jsonl";
    // Counts over the whole captured text, which is not cleared between the phases below, so the
    // expected totals add up: 1 after the first failure, 2 after the later one.
    auto droppedLines = [] {
        const std::string log = Log::Captured();
        size_t n = 0;
        for (size_t at = log.find("dropped event"); at != std::string::npos; at = log.find("dropped event", at + 1)) ++n;
        return n;
    };
    Log::SetCapture(true);
    Log::ClearCaptured();

    std::filesystem::create_directories(file);  // a folder where the file should be
    analytics->LogEventWithoutVersion("FIRST");
    analytics->LogEventWithoutVersion("SECOND");
    // Two events were lost but only the first is reported; the second falls in the same run of
    // failures.
    EXPECT_EQ(droppedLines(), 1u) << Log::Captured();
    EXPECT_NE(Log::Captured().find("[warning] services: dropped event FIRST: cannot write " + file),
              std::string::npos)
        << Log::Captured();
    EXPECT_TRUE(std::filesystem::is_empty(file)) << "nothing is written inside the folder in the way";

    std::filesystem::remove(file);  // the way is clear again: the next event lands, the dropped ones do not
    // This successful write also ends the run of failures, which is why FOURTH is reported below.
    analytics->LogEventWithoutVersion("THIRD");
    auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "THIRD");

    std::filesystem::remove(file);
    std::filesystem::create_directories(file);  // failing again after a success is said again
    analytics->LogEventWithoutVersion("FOURTH");
    EXPECT_EQ(droppedLines(), 2u) << Log::Captured();
    EXPECT_NE(Log::Captured().find("dropped event FOURTH"), std::string::npos) << Log::Captured();
    Log::SetCapture(false);
}

TEST_F(AnalyticsWorld, AttributionTakesItsTokenFromTheSettingAndNeverWritesIt) {
    {
        // Written before the component's first step, since the token is expected right after it.
        std::ofstream(dir + "/services.json") << R"({"attributionAppToken": "tok-123"})";
    }
    auto* attribution = world.CreateObject("AttributionManager")->AddComponent<Plugins::AttributionManager>();
    world.Step();
    EXPECT_TRUE(attribution->Started());
    EXPECT_EQ(attribution->appToken_AND, "tok-123");
    auto lines = Lines(dir + "/attribution.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["appTokenSet"], true);
    // Searches the whole record, keys and values alike; with the single line asserted above, that
    // covers the entire file.
    EXPECT_EQ(lines[0].dump().find("tok-123"), std::string::npos);
}

TEST_F(AnalyticsWorld, AServicesFileOfTheWrongShapeIsSaidInOneLine) {
    struct Row {
        const char* text;
        const char* said;  // "" when nothing should be said
    };
    const Row rows[] = {
        {R"(["tok-123"])", "attribution: services.json should hold a JSON object, found array; no app token"},
        {R"({"attributionAppToken": 42})", "attribution: services.json: attributionAppToken should be a string, found number"},
        {R"({"attributionAppToken": ["tok"]})", "attribution: services.json: attributionAppToken should be a string, found array"},
        {"{oops", "attribution: services.json is not valid JSON"},
        {R"({"other": 1})", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // Opening the stream truncates the file, so nothing of the previous row's text remains.
        std::ofstream(dir + "/services.json") << r.text;
        Log::SetCapture(true);
        Log::ClearCaptured();
        auto* attribution = world.CreateObject("AttributionManager")->AddComponent<Plugins::AttributionManager>();
        world.Step();
        const std::string log = Log::Captured();
        Log::SetCapture(false);
        EXPECT_TRUE(attribution->appToken_AND.empty());
        // Keeps the log only if it holds a warning, so a valid file without a token may still log
        // ordinary lines.
        const std::string warnings = log.find("[warning]") == std::string::npos ? "" : log;
        if (*r.said) {
            EXPECT_NE(log.find(r.said), std::string::npos) << log;
            // Exactly one newline means the complaint is the only thing logged during the step.
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        } else {
            EXPECT_EQ(warnings, "") << log;
        }
        // Removes this row's component before the next file is written, so each row starts with a
        // new one and no earlier instance adds to its log.
        world.Destroy(&attribution->GetGameObject());
        world.Step();
    }
}
