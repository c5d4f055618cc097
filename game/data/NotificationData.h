// The authored reminder schedule: entry d of `notifications` is the day d days after the day
// the schedule is made (0 = that day), each with its slots at a local time of day and the text
// per language.
//   if (!Data::NotificationData::LoadShared(error)) { ... }   // start-up: stops on a bad table
//   const std::string body = slot.Content(Data::Language::Vietnamese);
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Data {

enum class Language { English = 0, Vietnamese = 1 };

struct NotificationContent {
    Language language = Language::English;
    std::string body;  // the notification's text, never empty
};

struct NotificationInfo {
    int hour = 0;    // 0..23, local time
    int minute = 0;  // 0..59
    std::vector<NotificationContent> contents;  // at least one

    // The body of the first content in `language`, else of the first content ("" when there is
    // none, which a loaded table never has).
    [[nodiscard]] std::string Content(Language language) const;
};

struct Notification {
    std::vector<NotificationInfo> info;  // that day's slots, in order
};

class NotificationData {
public:
    std::vector<Notification> notifications;  // position = day offset

    // Reads and checks the authored table (JSON). Null with a one-line message naming the file
    // and the entry when it is malformed: a slot's hour outside 0..23 or minute outside 0..59, a
    // slot without contents, a content without a body or with a language other than "English"
    // or "Vietnamese", a missing, mistyped or unknown field.
    static std::unique_ptr<NotificationData> Load(const std::string& path, std::string& error);
    static std::unique_ptr<NotificationData> Parse(const std::string& text, const std::string& fileName,
                                                   std::string& error);

    // The game's schedule (assets/data/notification_schedule.json), loaded once. Start-up calls
    // LoadShared and stops on false; Shared() loads it on first use when start-up did not
    // (tests), and gives an empty schedule, with an error line, when it is bad. Valid for the
    // whole run.
    static bool LoadShared(std::string& error);
    [[nodiscard]] static const NotificationData& Shared();
    [[nodiscard]] static std::string DefaultPath();

    [[nodiscard]] static std::string_view LanguageName(Language language);
};

}  // namespace Data
