/*
 * Turns the authored reminder slots into delays from the current moment and hands them to the
 * device scheduler. Start initialises the scheduler first, then walks the slots; each goes through
 * SetNotification, which gets its delay from PushTime and drops moments already past. The test
 * reminder bypasses that path and does not need authored data.
 */
#include "game/services/NotificationManager.h"

#include <ctime>

#include "engine/device/Device.h"
#include "engine/device/NotificationScheduler.h"
#include "game/core/RootManager.h"

namespace Controller {

void NotificationManager::Start() {
    Engine::NotificationScheduler::Initialize();
    ScheduleCurrentNotifications();
    if (auto* root = Plugins::RootManager::Instance(); root && root->testNotification) {
        Engine::NotificationScheduler::Schedule(
            {.title = "ZUX", .body = "Test Notification", .smallIcon = kSmallIcon, .largeIcon = kLargeIcon},
            std::chrono::seconds(10));
    }
}

// On 30 January at 20:00, PushTime(3, 9, 0) makes day 33, which mktime turns into 2 February
// 09:00: 61 hours ahead if the clocks do not change.
Engine::WallClock::TimePoint::duration NotificationManager::PushTime(int day, int hour, int minute) {
    const Engine::WallClock::TimePoint now = Engine::WallClock::Now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(now));
    std::tm local{};
    localtime_r(&seconds, &local);
    // mktime carries the day past the month's end and finds the offset in force on that date.
    local.tm_mday += day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local)) - now;
}

void NotificationManager::SetNotification(int day, int hour, int minute, const std::string& title,
                                          const std::string& body) {
    const auto delay = PushTime(day, hour, minute);
    // The cast truncates towards zero: 950 ns past counts as -9 ticks and is scheduled, 1000 ns
    // past is -10 and is dropped.
    if (std::chrono::duration_cast<Ticks>(delay).count() < kLatestTick) return;
    Engine::NotificationScheduler::Schedule(
        {.title = title, .body = body, .smallIcon = kSmallIcon, .largeIcon = kLargeIcon}, delay);
}

void NotificationManager::ScheduleCurrentNotifications() {
    if (!notificationData) return;
    const Data::Language language =
        Engine::Device::SystemLanguage() == "Vietnamese" ? Data::Language::Vietnamese : Data::Language::English;
    // The list index is the day offset, so an entry without slots still uses up its day.
    for (size_t d = 0; d < notificationData->notifications.size(); ++d) {
        for (const Data::NotificationInfo& slot : notificationData->notifications[d].info) {
            SetNotification(static_cast<int>(d), slot.hour, slot.minute, kTitle, slot.Content(language));
        }
    }
}

}  // namespace Controller
