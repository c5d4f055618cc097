/*
 * Checks how the notification schedule is read: the authored file has to load with different text
 * for its two languages, and a faulty document has to give a null result and one message with the
 * file name, the path to the entry and the reason. Faults are made by changing a single field of a
 * small valid document, so each message has one cause. Parse takes the text and the name to quote
 * in messages, while Load takes a path and quotes that.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/data/NotificationData.h"

using Data::Language;
using Data::NotificationData;

TEST(NotificationData, TheAuthoredScheduleLoadsWithBothLanguagesInEverySlot) {
    std::string error;
    auto data = NotificationData::Load(NotificationData::DefaultPath(), error);
    ASSERT_NE(data, nullptr) << error;
    ASSERT_GE(data->notifications.size(), 3u);
    for (const Data::Notification& day : data->notifications) {
        for (const Data::NotificationInfo& slot : day.info) {
            // A slot that repeats one text for both languages fails here.
            EXPECT_NE(slot.Content(Language::English), slot.Content(Language::Vietnamese)) << slot.Content(Language::English);
        }
    }
    EXPECT_EQ(data->notifications[0].info[0].contents[0].language, Language::English);
}

TEST(NotificationData, ABrokenSlotNamesTheFileAndTheEntry) {
    // Two days with one slot each. The library turns a braced list of string-keyed pairs into an
    // object and other lists into arrays, which is why the braces nest so deeply. It has to parse
    // as it stands, or the rows below would fail for the wrong reason.
    const nlohmann::json good = {{"notifications",
                                  {{{"info", {{{"hour", 12}, {"minute", 0}, {"contents", {{{"language", "English"}, {"body", "Hi"}}}}}}}},
                                   {{"info", {{{"hour", 20}, {"minute", 30}, {"contents", {{{"language", "Vietnamese"}, {"body", "Chào"}}}}}}}}}}};
    std::string error;
    auto loaded = NotificationData::Parse(good.dump(), "s.json", error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(loaded->notifications[1].info[0].minute, 30);
    EXPECT_EQ(loaded->notifications[1].info[0].contents[0].language, Language::Vietnamese);

    struct Row {
        const char* pointer;  // a JSON pointer into `good`
        nlohmann::json value; // null removes the field
        const char* error;
    };
    // Indexes in a message count from 0, as in the pointer. The hour and minute rows sit just
    // outside the limits, and "when" adds a field that the valid document lacks, since unknown
    // fields are refused too.
    const Row rows[] = {
        {"/notifications/1/info/0/hour", 24, "s.json: notifications[1].info[0]: hour 24 is not within 0..23"},
        {"/notifications/1/info/0/hour", -1, "s.json: notifications[1].info[0]: hour -1 is not within 0..23"},
        {"/notifications/0/info/0/minute", 60, "s.json: notifications[0].info[0]: minute 60 is not within 0..59"},
        {"/notifications/0/info/0/minute", "5", "s.json: notifications[0].info[0]: needs an int \"minute\""},
        {"/notifications/0/info/0/hour", nullptr, "s.json: notifications[0].info[0]: needs an int \"hour\""},
        {"/notifications/1/info/0/contents", nlohmann::json::array(), "s.json: notifications[1].info[0]: needs at least one content"},
        {"/notifications/1/info/0/contents", nullptr, "s.json: notifications[1].info[0]: needs at least one content"},
        {"/notifications/0/info/0/contents/0/language", "French",
         "s.json: notifications[0].info[0].contents[0]: the language is not \"English\" or \"Vietnamese\""},
        {"/notifications/0/info/0/contents/0/body", "", "s.json: notifications[0].info[0].contents[0]: needs a non-empty \"body\""},
        {"/notifications/0/info/0/when", "noon", "s.json: notifications[0].info[0].when: unknown field"},
        {"/notifications/1/info", nullptr, "s.json: notifications[1]: needs an \"info\" list of slots"},
        {"/notifications", nullptr, "s.json: missing the \"notifications\" list"},
    };
    for (const Row& r : rows) {
        nlohmann::json doc = good;
        const nlohmann::json::json_pointer at(r.pointer);
        // Erasing goes through the parent, because assigning null would leave the key in place.
        // For /notifications/0/info/0/hour the parent is the slot and the last token is "hour".
        if (r.value.is_null()) doc[at.parent_pointer()].erase(at.back());
        else doc[at] = r.value;
        // Cleared so that a message left by the row before can't satisfy the comparison.
        error.clear();
        EXPECT_EQ(NotificationData::Parse(doc.dump(), "s.json", error), nullptr) << r.pointer;
        EXPECT_EQ(error, r.error);
    }
    // Text that is not valid JSON at all gets the same message as a wrong top-level type would
    // suggest, with no parser detail.
    EXPECT_EQ(NotificationData::Parse("[", "s.json", error), nullptr);
    EXPECT_EQ(error, "s.json: not a JSON object");
    EXPECT_EQ(NotificationData::Load("/nonexistent/s.json", error), nullptr);
    EXPECT_EQ(error, "/nonexistent/s.json: cannot be read");
}
