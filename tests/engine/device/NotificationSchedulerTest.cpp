/*
 * Exercises the notification schedule through its file: reminders go in with a delay, and come
 * back both from Scheduled and from notifications.json. The clock is pinned and the time zone
 * fixed, so due times can be compared as exact text. Calling Initialize again stands for the next
 * start of the program, which reads back what the last one left. The data folder has to be set
 * before Initialize, and the fixture does that. The last test checks the conversion between time
 * points and text on its own, in several time zones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "common/LocalTime.h"
#include "common/TempFolder.h"
#include "engine/device/NotificationScheduler.h"
#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"

using namespace Engine;
using ::testing::HasSubstr;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

namespace {

namespace fs = std::filesystem;

struct SchedulerTest : ::testing::Test {
    TempFolder tmp;
    fs::path folder{tmp.Path()};
    // In this notation the sign is reversed: CET-1 is one hour ahead of UTC. Summer time runs from
    // the last Sunday in March to the last Sunday in October, so the December times below carry
    // +01:00.
    ScopedTimeZone zone{"CET-1CEST,M3.5.0,M10.5.0/3"};
    PinnedWallClock clock{Moment("2026-12-25T15:00:00+01:00")};

    SchedulerTest() {
        DataFolder::Set(folder.string());
        Log::SetCapture(true);
        Log::ClearCaptured();
    }
    // The body runs before the members are destroyed, so the data folder is unset while tmp, zone
    // and clock still exist.
    ~SchedulerTest() override {
        Log::SetCapture(false);
        Log::ClearCaptured();
        DataFolder::Set("");
    }
    static LocalNotification Reminder(const std::string& body) {
        return {.title = "Lumetta", .body = body, .smallIcon = "icon_0", .largeIcon = "icon_1"};
    }
    // Keeps the order Scheduled returns and does not sort, so the tests also check that the
    // soonest comes first.
    static std::vector<std::string> Bodies() {
        std::vector<std::string> out;
        for (const LocalNotification& n : NotificationScheduler::Scheduled()) out.push_back(n.body + " " + n.due);
        return out;
    }
};

}  // namespace

TEST_F(SchedulerTest, TheFileHoldsTheChannelAndEachReminderOnceSoonestFirst) {
    NotificationScheduler::Initialize();
    EXPECT_THAT(Log::Captured(), HasSubstr("asking the player for permission to post notifications"));
    NotificationScheduler::Schedule(Reminder("evening"), hours(5));
    NotificationScheduler::Schedule(Reminder("soon"), minutes(30));
    NotificationScheduler::Schedule(Reminder("evening"), hours(5));  // identical: replaces
    NotificationScheduler::Schedule(Reminder("evening"), hours(6));  // another time: a second one
    NotificationScheduler::Schedule(Reminder("now"), -seconds(3));   // past: shows at once
    // Two "evening" entries remain of three: a reminder is the same only if its due time matches
    // too. The one due three seconds ago is stored as 15:00:00, the current time, not 14:59:57.
    EXPECT_THAT(Bodies(), ::testing::ElementsAre("now 2026-12-25T15:00:00+01:00", "soon 2026-12-25T15:30:00+01:00",
                                                 "evening 2026-12-25T20:00:00+01:00", "evening 2026-12-25T21:00:00+01:00"));

    std::ifstream in(folder / "notifications.json");
    // The ordered type keeps keys as they stand in the file, so the comparisons below also fix the
    // order of the keys.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(in);
    EXPECT_EQ(doc["channel"],
              nlohmann::ordered_json({{"id", "channel_id"}, {"name", "Default Channel"}, {"description", "Generic notifications"}}));
    // Index 1 because "now" sorts first. customData was never set by Reminder and is still
    // written, as an empty text.
    EXPECT_EQ(doc["notifications"][1],
              nlohmann::ordered_json({{"title", "Lumetta"}, {"body", "soon"}, {"due", "2026-12-25T15:30:00+01:00"},
                                      {"smallIcon", "icon_0"}, {"largeIcon", "icon_1"}, {"customData", ""}}));
    // Saving must leave no temporary file beside the schedule.
    for (const auto& entry : fs::directory_iterator(folder)) EXPECT_EQ(entry.path().filename(), "notifications.json");

    // The next start, half an hour on: what has shown is gone, the rest is kept until that start
    // schedules, which replaces the earlier schedule as a whole.
    clock.now += minutes(30);
    NotificationScheduler::Initialize();
    // It is now 15:30, exactly when "soon" was due, and it is gone: a reminder due at the moment
    // of the start counts as shown.
    EXPECT_THAT(Bodies(), ::testing::ElementsAre("evening 2026-12-25T20:00:00+01:00", "evening 2026-12-25T21:00:00+01:00"));
    NotificationScheduler::Schedule(Reminder("night"), hours(5) + minutes(30));
    NotificationScheduler::Schedule(Reminder("soon"), minutes(30));
    // The first Schedule after Initialize clears both "evening" entries; the second only adds, or
    // "night" would be missing here.
    EXPECT_THAT(Bodies(), ::testing::ElementsAre("soon 2026-12-25T16:00:00+01:00", "night 2026-12-25T21:00:00+01:00"));
}

TEST_F(SchedulerTest, ADamagedFileStartsAnEmptyScheduleAndNoDataFolderKeepsNothing) {
    std::ofstream(folder / "notifications.json") << "{\"notifications\": [";
    NotificationScheduler::Initialize();
    EXPECT_THAT(Log::Captured(), HasSubstr("is not a JSON object: starting an empty schedule"));
    NotificationScheduler::Schedule(Reminder("one"), hours(1));
    EXPECT_THAT(Bodies(), ::testing::ElementsAre("one 2026-12-25T16:00:00+01:00"));

    DataFolder::Set("");
    NotificationScheduler::Initialize();
    NotificationScheduler::Schedule(Reminder("two"), hours(1));
    EXPECT_THAT(Log::Captured(), HasSubstr("no data folder: \"two\" is not scheduled"));
    EXPECT_TRUE(NotificationScheduler::Scheduled().empty());
}

TEST_F(SchedulerTest, LocalTimeTextCarriesTheOffsetInForceAndReadsBack) {
    struct Row {
        const char* tz;
        const char* text;
    };
    // The zone text and the printed offset have opposite signs: EST5EDT gives -05:00 in winter and
    // IST-5:30 gives +05:30. UTC is written as +00:00, not Z.
    const Row rows[] = {
        {"CET-1CEST,M3.5.0,M10.5.0/3", "2026-03-29T01:59:59+01:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "2026-03-29T03:00:00+02:00"},  // one second later
        {"EST5EDT,M3.2.0,M11.1.0", "2026-11-01T01:30:00-05:00"},       // the second 01:30 of the night
        {"IST-5:30", "2027-01-01T00:00:00+05:30"},
        {"UTC0", "2026-02-28T23:59:59+00:00"},
    };
    for (const Row& r : rows) {
        ScopedTimeZone tz(r.tz);
        // The extra 999 ms must be cut off, not rounded up to the next second.
        EXPECT_EQ(NotificationScheduler::LocalTimeText(Moment(r.text) + std::chrono::milliseconds(999)), r.text);
        WallClock::TimePoint back{};
        ASSERT_TRUE(NotificationScheduler::ParseTimeText(r.text, back)) << r.text;
        EXPECT_EQ(back, Moment(r.text)) << r.text;
    }
    WallClock::TimePoint unused{};
    // Covers an empty text, a space in place of the T, a missing offset, month 13, an offset
    // without its colon, and a stray character at the end.
    for (const char* bad : {"", "2026-12-25 15:00:00+01:00", "2026-12-25T15:00:00", "2026-13-01T00:00:00Z",
                            "2026-12-25T15:00:00+0100", "2026-12-25T15:00:00+01:00x"}) {
        EXPECT_FALSE(NotificationScheduler::ParseTimeText(bad, unused)) << bad;
    }
}
