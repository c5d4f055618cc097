// Daily reminders: when its object first becomes active it initialises the device's scheduler
// and schedules every authored slot from today on, in the device's language.
//   auto* n = obj->AddComponent<Controller::NotificationManager>();
//   n->notificationData = &Data::NotificationData::Shared();
#pragma once
#include <chrono>
#include <ratio>
#include <string>

#include "engine/loop/World.h"
#include "engine/time/WallClock.h"
#include "game/data/NotificationData.h"

namespace Controller {

class NotificationManager : public Engine::Component {
public:
    // The timer unit of the delay rule: 100 ns.
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    // A delay of this many ticks or more is scheduled: a moment under a microsecond past is now.
    static constexpr int64_t kLatestTick = -9;
    static constexpr const char* kTitle = "Lumetta";
    static constexpr const char* kSmallIcon = "icon_0";
    static constexpr const char* kLargeIcon = "icon_1";

    const Data::NotificationData* notificationData = nullptr;  // authored; outlives the component

    // Initialise the scheduler, schedule every slot, and the test reminder when the app root
    // asks for it.
    void Start() override;

    // Today's date at hour:minute:00 local time, `day` days on, minus now (WallClock). Days are
    // calendar days: across a daylight-saving change the slot keeps its time of day. Negative
    // once that moment has passed.
    [[nodiscard]] static Engine::WallClock::TimePoint::duration PushTime(int day, int hour, int minute);
    // Schedules `title` / `body` at PushTime(day, hour, minute) unless that lies more than
    // kLatestTick ticks in the past.
    void SetNotification(int day, int hour, int minute, const std::string& title, const std::string& body);
    // Every slot of every day, in list order, with the text in the device's language
    // (Vietnamese on a Vietnamese device, English on any other).
    void ScheduleCurrentNotifications();
};

}  // namespace Controller
