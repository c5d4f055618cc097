#include <gmock/gmock.h>

#include <fstream>

#include "GameFixture.h"
#include "common/LocalTime.h"
#include "engine/device/Device.h"
#include "engine/device/NotificationScheduler.h"
#include "game/core/Loading.h"
#include "game/data/NotificationData.h"

using Engine::LocalNotification;
using Engine::NotificationScheduler;

// The home scene schedules the authored reminders at every visit: a second start of the game
// leaves each one once, in the device's language.
TEST_F(ScenarioTest, EveryHomeVisitSchedulesTheRemindersOnceInTheDevicesLanguage) {
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    PinnedWallClock clock(Moment("2026-12-25T07:00:00+01:00"));
    std::ofstream(std::filesystem::path(dir) / "device.json") << R"({"language": "Vietnamese"})";
    Engine::Device::Load(dir);
    language = "";  // as device.json says
    struct PlatformDeviceAfter {
        ~PlatformDeviceAfter() { Engine::Device::Load(""); }
    } restore;

    const Data::NotificationData& data = Data::NotificationData::Shared();
    std::vector<std::string> expected;
    for (const Data::Notification& day : data.notifications) {
        for (const Data::NotificationInfo& slot : day.info) expected.push_back(slot.Content(Data::Language::Vietnamese));
    }
    auto bodies = [] {
        std::vector<std::string> out;
        for (const LocalNotification& n : NotificationScheduler::Scheduled()) out.push_back(n.body);
        return out;
    };

    GameWorld& g = Start();
    g.Frames(301);
    EXPECT_TRUE(NotificationScheduler::Scheduled().empty());  // nothing before the home scene starts
    g.Frames(1);
    ASSERT_EQ(g.ActiveScene(), "UI");
    const std::vector<LocalNotification> first = NotificationScheduler::Scheduled();
    EXPECT_EQ(bodies(), expected);  // the first slot of day 0 is still to come at 07:00

    Restart().Frames(302);
    EXPECT_EQ(NotificationScheduler::Scheduled(), first);

    // Into a makeover and back home: the visit schedules them all again.
    Core::Loading::Instance()->Load("Main", true);
    game->Frames(120);
    ASSERT_EQ(game->ActiveScene(), "Main");
    std::filesystem::remove(std::filesystem::path(dir) / NotificationScheduler::kFile);
    Core::Loading::Instance()->Load("UI", false);
    game->Frames(120);
    ASSERT_EQ(game->ActiveScene(), "UI");
    EXPECT_EQ(NotificationScheduler::Scheduled(), first);
}
