/*
 * Turns the JSON reminder table into a NotificationData tree and keeps one copy for the whole
 * game. Load reads the text and hands it to Parse, which walks days, slots and contents from the
 * outside in and stops at the first problem, so a caller gets a fully checked table or null with a
 * message. LoadShared puts a good table in `_shared`; Shared() fills it on demand and falls back
 * to an empty one.
 */
#include "game/data/NotificationData.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/storage/FileSystem.h"

namespace Data {
namespace {

using Json = nlohmann::json;

std::unique_ptr<NotificationData> _shared;

// Each field of an object checked against its allowed names, in one pass.
std::string FirstUnknownKey(const Json& obj, std::initializer_list<std::string_view> allowed) {
    // Stops at the first key that is not in `allowed`. Missing fields are not noticed here, so
    // Parse checks for those separately.
    for (const auto& [key, value] : obj.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) return key;
    }
    return "";
}

}  // namespace

std::string NotificationInfo::Content(Language language) const {
    // With the same language listed twice, the earlier entry wins, since Parse keeps duplicates in
    // file order.
    for (const NotificationContent& c : contents) {
        if (c.language == language) return c.body;
    }
    return contents.empty() ? std::string() : contents.front().body;
}

std::string_view NotificationData::LanguageName(Language language) {
    return language == Language::Vietnamese ? "Vietnamese" : "English";
}

std::string NotificationData::DefaultPath() {
    return Engine::Assets::File("data/notification_schedule.json");
}

std::unique_ptr<NotificationData> NotificationData::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!Engine::FileSystem::ReadFile(path, text)) {
        error = path + ": cannot be read";
        return nullptr;
    }
    return Parse(text, path, error);
}

std::unique_ptr<NotificationData> NotificationData::Parse(const std::string& text, const std::string& fileName,
                                                          std::string& error) {
    // Returns a null pointer so that each check can fail in one return statement. With file
    // "a.json" and where "notifications[0].info[1]", an hour of 24 gives "a.json:
    // notifications[0].info[1]: hour 24 is not within 0..23".
    auto fail = [&](const std::string& where, const std::string& problem) {
        error = fileName + ": " + (where.empty() ? "" : where + ": ") + problem;
        return nullptr;
    };
    // The `false` turns exceptions off: a syntax error comes back as a discarded value, which the
    // next line tests.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("", "not a JSON object");
    if (std::string key = FirstUnknownKey(doc, {"notifications"}); !key.empty()) return fail(key, "unknown field");
    // `contains` has to come before the `[]`, which would add a null entry for a missing key here
    // and is undefined on the const values further down.
    if (!doc.contains("notifications") || !doc["notifications"].is_array()) {
        return fail("", "missing the \"notifications\" list");
    }

    auto out = std::make_unique<NotificationData>();
    const Json& days = doc["notifications"];
    for (size_t d = 0; d < days.size(); ++d) {
        const std::string day = "notifications[" + std::to_string(d) + "]";
        // An empty "info" list passes: a day without reminders still takes its place, because
        // position is the day offset.
        if (!days[d].is_object() || !days[d].contains("info") || !days[d]["info"].is_array()) {
            return fail(day, "needs an \"info\" list of slots");
        }
        if (std::string key = FirstUnknownKey(days[d], {"info"}); !key.empty()) return fail(day + "." + key, "unknown field");
        Notification notification;
        const Json& slots = days[d]["info"];
        for (size_t s = 0; s < slots.size(); ++s) {
            const Json& slot = slots[s];
            const std::string at = day + ".info[" + std::to_string(s) + "]";
            if (!slot.is_object()) return fail(at, "not an object");
            if (std::string key = FirstUnknownKey(slot, {"hour", "minute", "contents"}); !key.empty()) {
                return fail(at + "." + key, "unknown field");
            }
            NotificationInfo info;
            // Each tuple holds the JSON key, the field to fill and its highest allowed value, so
            // hour and minute share the same checks.
            for (auto [key, field, limit] : {std::tuple{"hour", &info.hour, 23}, std::tuple{"minute", &info.minute, 59}}) {
                // A value written as 9.0 is a float to the parser and is refused too.
                if (!slot.contains(key) || !slot[key].is_number_integer()) return fail(at, std::string("needs an int \"") + key + "\"");
                // The range is checked on the wide value before narrowing. 4294967303, for
                // example, is refused here, while a 32-bit int could wrap it round to 7.
                const long long value = slot[key].get<long long>();
                if (value < 0 || value > limit) {
                    return fail(at, std::string(key) + " " + std::to_string(value) + " is not within 0.." + std::to_string(limit));
                }
                *field = static_cast<int>(value);
            }
            if (!slot.contains("contents") || !slot["contents"].is_array() || slot["contents"].empty()) {
                return fail(at, "needs at least one content");
            }
            const Json& contents = slot["contents"];
            for (size_t c = 0; c < contents.size(); ++c) {
                const Json& content = contents[c];
                const std::string in = at + ".contents[" + std::to_string(c) + "]";
                if (!content.is_object()) return fail(in, "not an object");
                if (std::string key = FirstUnknownKey(content, {"language", "body"}); !key.empty()) {
                    return fail(in + "." + key, "unknown field");
                }
                NotificationContent entry;
                // A missing or non-string language becomes an empty string, which matches neither
                // name and so ends in the same error as a misspelt one.
                const std::string language = content.contains("language") && content["language"].is_string()
                                                 ? content["language"].get<std::string>()
                                                 : std::string();
                if (language == LanguageName(Language::Vietnamese)) {
                    entry.language = Language::Vietnamese;
                } else if (language == LanguageName(Language::English)) {
                    entry.language = Language::English;
                } else {
                    return fail(in, "the language is not \"English\" or \"Vietnamese\"");
                }
                if (!content.contains("body") || !content["body"].is_string() || content["body"].get<std::string>().empty()) {
                    return fail(in, "needs a non-empty \"body\"");
                }
                entry.body = content["body"].get<std::string>();
                info.contents.push_back(std::move(entry));
            }
            notification.info.push_back(std::move(info));
        }
        out->notifications.push_back(std::move(notification));
    }
    return out;
}

bool NotificationData::LoadShared(std::string& error) {
    auto loaded = Load(DefaultPath(), error);
    // On failure `_shared` is left as it was.
    if (!loaded) return false;
    // The assignment frees any earlier schedule, and references that Shared() gave out go with it,
    // so load before handing them out.
    _shared = std::move(loaded);
    return true;
}

const NotificationData& NotificationData::Shared() {
    if (!_shared) {
        std::string error;
        if (!LoadShared(error)) {
            Engine::Log::Error("NotificationData", error);
            // Storing the empty schedule makes the pointer non-null, so later calls neither read
            // the file again nor repeat the error line.
            _shared = std::make_unique<NotificationData>();
        }
    }
    return *_shared;
}

}  // namespace Data
