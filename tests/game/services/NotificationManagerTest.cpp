/*
 * Runs NotificationManager in short-lived worlds and checks the reminders that
 * NotificationScheduler then holds. The fixture points the process-wide DataFolder and Device at a
 * temporary folder; a test pins the time zone and the wall clock, builds the day-by-day data,
 * calls Visit and reads Scheduled(). Zone and clock must be pinned before Visit, because the due
 * times depend on both. The schedule lives in a file in that folder, so it outlasts a world: tests
 * either clear it between visits or rely on it staying.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/LocalTime.h"
#include "common/TempFolder.h"
#include "engine/device/Device.h"
#include "engine/device/NotificationScheduler.h"
#include "engine/storage/DataFolder.h"
#include "game/core/RootManager.h"
#include "game/services/NotificationManager.h"

using namespace Engine;
using Controller::NotificationManager;
using Data::Language;

namespace {

namespace fs = std::filesystem;

// In these zone strings the offset counts westward, so CET-1 is one hour ahead of UTC and EST5
// five hours behind.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";  // summer time from the last Sunday of March
constexpr const char* kEasternUs = "EST5EDT,M3.2.0,M11.1.0";         // winter time from the first Sunday of November

// The day counts from the pinned date, 0 being today, and is also the index into the notification
// data.
struct Slot {
    int day, hour, minute;
    // Serves as expected due string and as reminder text, so it must be spelled exactly as the
    // scheduler writes a due time.
    const char* moment;  // the local date and time the slot names, with its offset
    bool scheduled;
};

// Takes the contents by value and moves them in, so callers can pass a braced list or a copy of a
// row's.
Data::NotificationInfo Info(int hour, int minute, std::vector<Data::NotificationContent> contents) {
    return {.hour = hour, .minute = minute, .contents = std::move(contents)};
}

// A data folder with a device.json, and a world to start the component in.
struct RemindersTest : ::testing::Test {
    // Declared before folder, whose initializer reads its path.
    TempFolder tmp;
    fs::path folder{tmp.Path()};

    RemindersTest() {
        DataFolder::Set(folder.string());
        SetDeviceLanguage("English");
    }
    // This body runs before the members are destroyed, so Device and DataFolder let go of the
    // folder while tmp still exists.
    ~RemindersTest() override {
        Device::Load("");
        DataFolder::Set("");
    }
    void SetDeviceLanguage(const std::string& language) {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // Device::Load reads it. The language goes in unescaped and must not contain quotes or
        // backslashes.
        std::ofstream(folder / "device.json") << "{\"language\": \"" << language << "\"}";
        Device::Load(folder.string());
    }
    // Starts a NotificationManager over `data` in a fresh world, as a visit of the home scene does.
    static void Visit(const Data::NotificationData& data, bool testNotification = false) {
        World world;
        // Without the flag the world has no RootManager at all, so the other visits also cover a
        // manager running without one.
        if (testNotification) world.CreateObject("RootManager")->AddComponent<Plugins::RootManager>()->testNotification = true;
        // The component keeps a bare pointer to the caller's data, which therefore has to outlive
        // the world. It is set before Step, so the first frame already finds it.
        world.CreateObject("NotificationManager")->AddComponent<NotificationManager>()->notificationData = &data;
        world.Step();
        world.Shutdown();
    }
    // Removing a file that does not exist is no error, so this also works before the first visit.
    void ClearSchedule() { fs::remove(folder / NotificationScheduler::kFile); }
};

}  // namespace

// Each slot's delay against a plain calendar computation, and the reminders written, soonest
// first, for the slots still to come.
TEST_F(RemindersTest, SlotsLandOnTheirLocalDateAndTimeAndPassedOnesAreSkipped) {
    struct Row {
        const char* what;
        const char* tz;
        const char* now;
        // Added to now, whose text stops at whole seconds.
        std::chrono::nanoseconds pastNow;
        std::vector<Slot> slots;
    };
    using std::chrono::nanoseconds;
    // The delay is real elapsed time, not a difference of clock readings: from 20:00+01:00 to
    // 08:00+02:00 the next morning is 11 hours, and from 22:00-04:00 to 09:00-05:00 is 12. Slots
    // must be listed in time order, since the expected list is built in that order and compared
    // with the schedule.
    const Row rows[] = {
        {"12:00 and 20:00 over three days, started at 15:00", kCentralEurope, "2026-12-25T15:00:00+01:00", nanoseconds(0),
         {{0, 12, 0, "2026-12-25T12:00:00+01:00", false},
          {0, 20, 0, "2026-12-25T20:00:00+01:00", true},
          {1, 12, 0, "2026-12-26T12:00:00+01:00", true},
          {1, 20, 0, "2026-12-26T20:00:00+01:00", true},
          {2, 12, 0, "2026-12-27T12:00:00+01:00", true},
          {2, 20, 0, "2026-12-27T20:00:00+01:00", true}}},
        {"the current minute, started at second 30", kCentralEurope, "2026-12-25T15:00:30+01:00", nanoseconds(0),
         {{0, 15, 0, "2026-12-25T15:00:00+01:00", false}, {0, 15, 1, "2026-12-25T15:01:00+01:00", true}}},
        {"900 ns past the slot still counts as now", kCentralEurope, "2026-12-25T12:00:00+01:00", nanoseconds(900),
         {{0, 12, 0, "2026-12-25T12:00:00+01:00", true}}},
        {"1 us past the slot is gone", kCentralEurope, "2026-12-25T12:00:00+01:00", nanoseconds(1000),
         {{0, 12, 0, "2026-12-25T12:00:00+01:00", false}}},
        {"08:00 tomorrow from 23:30", kCentralEurope, "2026-12-25T23:30:00+01:00", nanoseconds(0),
         {{1, 8, 0, "2026-12-26T08:00:00+01:00", true}}},
        {"across a month end and February", kCentralEurope, "2026-01-31T10:00:00+01:00", nanoseconds(0),
         {{1, 9, 0, "2026-02-01T09:00:00+01:00", true}, {29, 9, 0, "2026-03-01T09:00:00+01:00", true}}},
        {"across the year end", kCentralEurope, "2026-12-31T21:00:00+01:00", nanoseconds(0),
         {{1, 0, 5, "2027-01-01T00:05:00+01:00", true}}},
        {"summer time starts in the night", kCentralEurope, "2026-03-28T20:00:00+01:00", nanoseconds(0),
         {{0, 23, 59, "2026-03-28T23:59:00+01:00", true}, {1, 8, 0, "2026-03-29T08:00:00+02:00", true}}},
        {"winter time starts in the night", kEasternUs, "2026-10-31T22:00:00-04:00", nanoseconds(0),
         {{1, 9, 0, "2026-11-01T09:00:00-05:00", true}, {2, 9, 0, "2026-11-02T09:00:00-05:00", true}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ScopedTimeZone zone(r.tz);
        PinnedWallClock clock(Moment(r.now) + r.pastNow);
        Data::NotificationData data;
        std::vector<std::string> expected;
        for (const Slot& s : r.slots) {
            // Passed slots are checked too and give a negative delay: 12:00 seen from 15:00 is
            // minus three hours.
            EXPECT_EQ(NotificationManager::PushTime(s.day, s.hour, s.minute), Moment(s.moment) - clock.now) << s.moment;
            // Grows to reach the slot's day and never shrinks. Days 1 and 29 give 30 entries, with
            // 0 and 2 to 28 left empty, so days without slots are covered as well.
            data.notifications.resize(static_cast<size_t>(std::max<int>(s.day + 1, static_cast<int>(data.notifications.size()))));
            data.notifications[static_cast<size_t>(s.day)].info.push_back(Info(s.hour, s.minute, {{Language::English, s.moment}}));
            if (s.scheduled) expected.push_back(s.moment);
        }
        // Otherwise a row that expects no reminders could be reading those of the row before.
        ClearSchedule();
        Visit(data);
        std::vector<std::string> dues, bodies;
        for (const LocalNotification& n : NotificationScheduler::Scheduled()) {
            dues.push_back(n.due);
            bodies.push_back(n.body);
            EXPECT_EQ(n.title, "Lumetta");
            EXPECT_EQ(n.smallIcon, "icon_0");
            EXPECT_EQ(n.largeIcon, "icon_1");
            EXPECT_EQ(n.customData, "");
        }
        EXPECT_EQ(dues, expected);
        EXPECT_EQ(bodies, expected);  // each slot's own text
    }
}

TEST_F(RemindersTest, TheDeviceLanguagePicksTheTextElseTheFirstEntry) {
    struct Row {
        const char* device;
        std::vector<Data::NotificationContent> contents;
        const char* body;
    };
    // The French row gets English although Vietnamese stands first. The first entry is the answer
    // where the device's language has no text and the list has a single entry, as in the first and
    // last rows.
    const Row rows[] = {
        {"Vietnamese", {{Language::English, "Come back"}}, "Come back"},
        {"English", {{Language::Vietnamese, "Quay lại nhé"}, {Language::English, "Come back"}}, "Come back"},
        {"Vietnamese", {{Language::English, "Come back"}, {Language::Vietnamese, "Quay lại nhé"}}, "Quay lại nhé"},
        {"French", {{Language::Vietnamese, "Quay lại nhé"}, {Language::English, "Come back"}}, "Come back"},
        {"English", {{Language::Vietnamese, "Quay lại nhé"}}, "Quay lại nhé"},
    };
    ScopedTimeZone zone(kCentralEurope);
    // At 15:00 the 20:00 slot is still ahead, so each row should leave exactly one reminder.
    PinnedWallClock clock(Moment("2026-12-25T15:00:00+01:00"));
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.device) + " device, expecting " + r.body);
        // Must come before Visit, so that the manager starts with this row's language loaded.
        SetDeviceLanguage(r.device);
        Data::NotificationData data;
        data.notifications.push_back({.info = {Info(20, 0, r.contents)}});
        ClearSchedule();
        Visit(data);
        auto scheduled = NotificationScheduler::Scheduled();
        // Stops the test here, since the next line indexes the list.
        ASSERT_EQ(scheduled.size(), 1u);
        EXPECT_EQ(scheduled[0].body, r.body);
    }
}

TEST_F(RemindersTest, TheAppRootsTestFlagAddsOneReminderTenSecondsOn) {
    ScopedTimeZone zone(kCentralEurope);
    // Ten seconds on is 15:00:10.4, and the due time expected below is 15:00:10: the fraction is
    // dropped, not rounded up.
    PinnedWallClock clock(Moment("2026-12-25T15:00:00+01:00") + std::chrono::milliseconds(400));
    Data::NotificationData data;
    data.notifications.push_back({.info = {Info(20, 0, {{Language::English, "Come back"}})}});
    Visit(data, /*testNotification=*/true);
    auto scheduled = NotificationScheduler::Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    // Comes first because the list is ordered by due time, and 15:00:10 is before 20:00.
    EXPECT_EQ(scheduled[0], (LocalNotification{.title = "ZUX", .body = "Test Notification", .smallIcon = "icon_0",
                                               .largeIcon = "icon_1", .customData = "", .due = "2026-12-25T15:00:10+01:00"}));
    EXPECT_EQ(scheduled[1].body, "Come back");
}

// Every visit schedules again from its own day and replaces the whole earlier schedule: each slot
// holds one reminder, with the text of the day it now falls on, even though the same moment had
// another day's text before.
TEST_F(RemindersTest, VisitsAgainReplaceTheWholeScheduleWithOneReminderPerSlot) {
    ScopedTimeZone zone(kCentralEurope);
    PinnedWallClock clock(Moment("2026-12-25T09:00:00+01:00"));
    Data::NotificationData data;
    for (int d = 0; d < 3; ++d) {
        const std::string day = std::to_string(d);
        data.notifications.push_back({.info = {Info(12, 0, {{Language::English, "noon " + day}}),
                                               Info(20, 0, {{Language::English, "evening " + day}})}});
    }
    // Joins due time and text, so a right moment carrying another day's text shows up as a
    // difference.
    auto schedule = [] {
        std::vector<std::string> out;
        for (const LocalNotification& n : NotificationScheduler::Scheduled()) out.push_back(n.due + " " + n.body);
        return out;
    };
    Visit(data);
    const std::vector<std::string> first = schedule();
    // At 09:00 both of today's slots are still ahead: three days of two slots make six.
    ASSERT_EQ(first.size(), 6u);
    // The schedule is deliberately not cleared here: a visit that added to it instead of replacing
    // it would leave more than six.
    Visit(data);
    EXPECT_EQ(schedule(), first);

    clock.now = Moment("2026-12-26T13:00:00+01:00");  // the next day, after noon
    Visit(data);
    // Day 0 is now the 26th and its noon has passed, leaving five. Noon on the 27th carried "noon
    // 2" after the first visits and now carries "noon 1".
    EXPECT_THAT(schedule(), ::testing::ElementsAre("2026-12-26T20:00:00+01:00 evening 0", "2026-12-27T12:00:00+01:00 noon 1",
                                                   "2026-12-27T20:00:00+01:00 evening 1", "2026-12-28T12:00:00+01:00 noon 2",
                                                   "2026-12-28T20:00:00+01:00 evening 2"));
}
