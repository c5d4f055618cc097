/*
 * Keeps reminders in one JSON file that is read in full, changed in memory and written back in
 * full by each change. Initialize stores the channel, drops what is due and remembers the path in
 * freshSchedule; the first Schedule that saves to that path clears the old entries and then the
 * marker. Reminders carry their due time as text, which LocalTimeText writes and ParseTimeText
 * reads back, so both must agree on the format. The list stays sorted because Schedule inserts at
 * the right place, and Scheduled returns it in file order.
 */
#include "engine/device/NotificationScheduler.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

struct Pending {
    Json channel;  // null until a channel is registered
    std::vector<LocalNotification> notifications;
};

std::string FilePath() {
    // An empty path stands for "no data folder": Read answers it with an empty schedule, and
    // Initialize and Schedule stop before writing.
    return DataFolder::Path().empty() ? std::string() : DataFolder::File(NotificationScheduler::kFile);
}

// A missing key and a value of another type both give an empty string, so one odd field does not
// cost the whole reminder.
std::string StringField(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// What the file holds; a missing file is an empty schedule, a damaged one too (with a warning):
// it is the scheduler's own record, and losing a reminder beats stopping the game.
Pending Read(const std::string& path) {
    Pending s;
    if (path.empty() || !FileSystem::Exists(path)) return s;
    std::string text;
    if (!FileSystem::ReadFile(path, text)) return s;
    // With exceptions off, malformed text gives a discarded value instead of a throw, which the
    // next check catches.
    Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("notifications", path, " is not a JSON object: starting an empty schedule");
        return s;
    }
    // Write stores null while no channel is registered; only an object is taken back, so null
    // stays null over a round trip.
    if (auto it = doc.find("channel"); it != doc.end() && it->is_object()) s.channel = *it;
    auto list = doc.find("notifications");
    if (list == doc.end() || !list->is_array()) return s;
    for (const Json& entry : *list) {
        if (!entry.is_object()) continue;
        s.notifications.push_back({.title = StringField(entry, "title"),
                                   .body = StringField(entry, "body"),
                                   .smallIcon = StringField(entry, "smallIcon"),
                                   .largeIcon = StringField(entry, "largeIcon"),
                                   .customData = StringField(entry, "customData"),
                                   .due = StringField(entry, "due")});
    }
    return s;
}

bool Write(const std::string& path, const Pending& s) {
    Json doc = Json::object();
    doc["channel"] = s.channel;
    Json list = Json::array();
    for (const LocalNotification& n : s.notifications) {
        list.push_back({{"title", n.title},
                        {"body", n.body},
                        {"due", n.due},
                        {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon},
                        {"customData", n.customData}});
    }
    doc["notifications"] = std::move(list);
    if (!FileSystem::AtomicReplace(path, doc.dump(2) + "\n")) {
        Log::Warning("notifications", "cannot write ", path, ": the schedule is not saved");
        return false;
    }
    return true;
}

// The file Initialize started a new schedule in, until the first Schedule after it replaces the
// earlier reminders there; empty otherwise.
std::string freshSchedule;

// Entries whose due time does not read sort first and count as due.
WallClock::TimePoint DueMoment(const LocalNotification& n) {
    // The minimum is at or before any current time, so Initialize drops an unreadable entry.
    WallClock::TimePoint t{};
    return NotificationScheduler::ParseTimeText(n.due, t) ? t : WallClock::TimePoint::min();
}

}  // namespace

void NotificationScheduler::Initialize(const NotificationChannel& channel) {
    Log::Info("notifications", "channel \"", channel.id, "\" registered; asking the player for permission to post notifications");
    const std::string path = FilePath();
    if (path.empty()) {
        Log::Warning("notifications", "no data folder: reminders are not kept");
        return;
    }
    Pending s = Read(path);
    s.channel = {{"id", channel.id}, {"name", channel.name}, {"description", channel.description}};
    const WallClock::TimePoint now = WallClock::Now();
    std::erase_if(s.notifications, [&](const LocalNotification& n) { return DueMoment(n) <= now; });
    Write(path, s);
    // Set even when the write failed: the next Schedule for this path still has to replace the old
    // reminders.
    freshSchedule = path;
}

void NotificationScheduler::Schedule(LocalNotification n, WallClock::TimePoint::duration delay) {
    const std::string path = FilePath();
    if (path.empty()) {
        Log::Warning("notifications", "no data folder: \"", n.body, "\" is not scheduled");
        return;
    }
    // The due text must be set before the erase below, since equality compares it too: the same
    // texts one second apart are two reminders.
    n.due = LocalTimeText(WallClock::Now() + std::max(delay, WallClock::TimePoint::duration::zero()));
    Pending s = Read(path);
    if (freshSchedule == path) s.notifications.clear();
    std::erase(s.notifications, n);
    // Read back from the text, so the new entry is compared in whole seconds like those from the
    // file.
    const WallClock::TimePoint due = DueMoment(n);
    // Stops at the first strictly later entry, so reminders due in the same second keep the order
    // they were scheduled in.
    auto later = std::find_if(s.notifications.begin(), s.notifications.end(),
                              [&](const LocalNotification& other) { return DueMoment(other) > due; });
    s.notifications.insert(later, n);
    // After a failed write the marker stays, and the next Schedule clears the earlier reminders
    // instead.
    if (!Write(path, s)) return;
    freshSchedule.clear();
    Log::Debug("notifications", "\"", n.title, "\" at ", n.due, ": ", n.body);
}

std::vector<LocalNotification> NotificationScheduler::Scheduled() { return Read(FilePath()).notifications; }

std::string NotificationScheduler::LocalTimeText(WallClock::TimePoint t) {
    // Floor rounds towards the past for moments before 1970 too, where a plain cast would round
    // up.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::floor<std::chrono::seconds>(t));
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    // The sign is printed apart from the magnitude: -12600 seconds gives -210 minutes, magnitude
    // 210, and "-03:30".
    const int offset = static_cast<int>(local.tm_gmtoff / 60);  // minutes east of UTC, under a day
    const int magnitude = (offset < 0 ? -offset : offset) % (24 * 60);
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return std::string(text) + zone;
}

bool NotificationScheduler::ParseTimeText(std::string_view text, WallClock::TimePoint& out) {
    std::tm utc{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, consumed = 0;
    const std::string s(text);
    // %n stores the characters read without adding to the result of 6. Requiring 19, the length of
    // "2026-12-25T20:00:00", turns down shortened fields such as "2026-1-5".
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &consumed) != 6 ||
        consumed != 19) {
        return false;
    }
    long offsetMinutes = 0;
    std::string_view zone = text.substr(19);
    if (zone != "Z") {
        int zh = 0, zm = 0, zoneConsumed = 0;
        // The size check comes first, so the indexing and the read from position 20, just past the
        // sign, stay inside the text.
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') ||
            std::sscanf(s.c_str() + 20, "%2d:%2d%n", &zh, &zm, &zoneConsumed) != 2 || zoneConsumed != 5) {
            return false;
        }
        offsetMinutes = (zone[0] == '-' ? -1 : 1) * (zh * 60L + zm);
    }
    // Second 60 is let through for a leap second; timegm carries it into the next minute.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return false;
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    // timegm takes the fields as UTC whatever the local zone is. Subtracting the offset then gives
    // the real moment: 20:00 at +01:00 is 60 minutes, so 19:00 UTC.
    const std::time_t seconds = timegm(&utc);
    out = std::chrono::system_clock::from_time_t(seconds) - std::chrono::minutes(offsetMinutes);
    return true;
}

}  // namespace Engine
