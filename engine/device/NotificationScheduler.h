// The device's local-notification scheduler. On the desktop it keeps the pending reminders in
// notifications.json in the data folder, where tests and users can read them:
//   NotificationScheduler::Initialize();   // the default channel, the permission request
//   NotificationScheduler::Schedule({.title = "Lumetta", .body = "..."}, std::chrono::hours(8));
// Each Initialize starts the game's schedule afresh, as a phone's scheduler does when the game
// schedules the same ids again: the first Schedule after it replaces every reminder pending from
// before, so a later start (on another day, with other texts in the same slots) piles nothing up.
// Until that first Schedule the earlier reminders stay, minus those already due (dropped at
// Initialize). Within one schedule each reminder is held once (scheduling one identical to a
// pending one replaces it). Every change replaces the file atomically.
#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/WallClock.h"

namespace Engine {

struct NotificationChannel {
    std::string id = "channel_id";
    std::string name = "Default Channel";
    std::string description = "Generic notifications";
};

struct LocalNotification {
    std::string title{};
    std::string body{};
    std::string smallIcon{};
    std::string largeIcon{};
    std::string customData{};
    // When it shows: local time with its offset from UTC, "2026-12-25T20:00:00+01:00". Schedule
    // fills it in.
    std::string due{};

    bool operator==(const LocalNotification&) const = default;
};

class NotificationScheduler {
public:
    static constexpr const char* kFile = "notifications.json";

    // Registers `channel`, asks the player for permission to post notifications (a log line on
    // the desktop: there is nothing to grant), drops the reminders that are already due and starts
    // a new schedule: the next Schedule replaces the reminders pending from before.
    static void Initialize(const NotificationChannel& channel = {});
    // Schedules `n` to show `delay` after now (WallClock); a delay at or below zero shows it at
    // once. The first one after Initialize replaces the earlier schedule. Failures (no data
    // folder, a file that cannot be written) are a log line.
    static void Schedule(LocalNotification n, WallClock::TimePoint::duration delay);

    // The pending reminders, soonest first (empty without a data folder or a readable file).
    [[nodiscard]] static std::vector<LocalNotification> Scheduled();

    // A moment as local time with its offset, to the second (the fraction is cut off).
    [[nodiscard]] static std::string LocalTimeText(WallClock::TimePoint t);
    // Back from "YYYY-MM-DDTHH:MM:SS+HH:MM" (or "Z"); false for anything else.
    [[nodiscard]] static bool ParseTimeText(std::string_view text, WallClock::TimePoint& out);
};

}  // namespace Engine
