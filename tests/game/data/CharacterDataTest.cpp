/*
 * Checks the item catalogue: that the authored file loads, how a stored id becomes a list
 * position, which retired ids are replaced, and what message each authoring error gives. Tests of
 * the authored file share one loaded catalogue. Tests of errors start from a small valid document
 * built in memory, change it, and parse it with a lookup that answers from a fixed set of art
 * names, so they depend on no files.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

#include "engine/log/Log.h"
#include "game/data/CharacterData.h"

using Data::CharacterData;
using Data::UnlockType;

namespace {

const CharacterData& RealCatalogue() {
    // Loaded on the first call and kept for the later ones. A failed load is recorded in the test
    // that happens to call first, and an empty catalogue takes its place so that there is still an
    // object to refer to.
    static std::unique_ptr<CharacterData> catalogue = [] {
        std::string error;
        auto c = CharacterData::Load(CharacterData::DefaultPath(), error);
        EXPECT_NE(c, nullptr) << error;
        return c ? std::move(c) : std::make_unique<CharacterData>();
    }();
    return *catalogue;
}

// A small catalogue that passes every check: one item per entry ("P0" … "P13", background
// "BG0" with its thumbnail), and the art those names need.
nlohmann::json SmallCatalogue() {
    nlohmann::json doc;
    for (int e = 0; e < CharacterData::kEntries; ++e) {
        std::string icon = e == CharacterData::kBackgrounds ? "BG0" : "P" + std::to_string(e);
        // The outermost braces of the inner "data" value make an array with one item in it, which
        // is why the tests reach that item as ["data"][0].
        doc["data"].push_back({{"skinName", "entry"}, {"data", {{{"unlockedType", 0}, {"price", 0}, {"packId", 0}, {"icon", icon}}}}});
    }
    // Only a background has a ground line, and it must have one; the same field on a part's item
    // is refused as unknown.
    doc["data"][CharacterData::kBackgrounds]["data"][0]["ground"] = 1230;
    doc["bgUi"] = {"BG0"};
    return doc;
}

const std::set<std::string> kSmallArt = [] {
    // Ghost2 has art as an icon but not as a background, so a background of that name must still
    // fail.
    std::set<std::string> art{"backgrounds/BG0", "backgrounds/thumbs/BG0", "icons/Ghost2"};
    for (int p = 0; p < CharacterData::kParts; ++p) art.insert("icons/P" + std::to_string(p));
    return art;
}();

std::unique_ptr<CharacterData> ParseSmall(const nlohmann::json& doc, std::string& error) {
    // Goes through text, as a file would. The name "small.json" is what the messages are expected
    // to begin with.
    return CharacterData::Parse(doc.dump(), "small.json", error,
                                [](const std::string& name) { return kSmallArt.count(name) > 0; });
}

}  // namespace

TEST(CharacterData, TheAuthoredCatalogueLoadsWithEveryPartAndItsThumbnails) {
    const CharacterData& c = RealCatalogue();
    ASSERT_EQ(c.data.size(), 15u);
    for (int p = 0; p < CharacterData::kEntries; ++p) EXPECT_GT(c.ItemCount(p), 0) << p;
    EXPECT_EQ(c.bgUi.size(), c.data[14].data.size());
    // Indices run from 0 to 14. One past the end and one before the start both give 0, so a caller
    // need not test the range first.
    EXPECT_EQ(c.ItemCount(15), 0);
    EXPECT_EQ(c.ItemCount(-1), 0);
}

TEST(CharacterData, IndexGivesTheListCellOfAStoredId) {
    const CharacterData& c = RealCatalogue();
    // The rows below rely on these places in the authored file. If an item is moved, these lines
    // fail first and show that the expected cells need changing, not the lookup.
    ASSERT_EQ(c.data[5].data[2].icon, "SH3");      // the third top
    ASSERT_EQ(c.data[14].data[1].icon, "BG_GARDEN");  // the second background
    ASSERT_EQ(c.data[2].data[0].icon, "f2");       // authored in lower case
    struct Row {
        std::string id;
        int cell;
    };
    // Cells count from 1 and 0 is left for "none": SH3 at index 2 gives 3. Letter case does not
    // matter in the search, so "F2" finds the item authored as "f2" and gives 1.
    const Row rows[] = {
        {"ZUX", 0},  {"", 0},  {"EB0", 0},  {"MO_NORMAL_0", 0},  {"FH_NORMAL0_TRUOC", 0},  {"FH_NORMAL0_SAU", 0},
        {"eb0", 0},  // not a default by the case-sensitive rule; 0 only because no item is named so
        {"SH3", 3},  {"sh3", 3},  {"BG_GARDEN", 2},  {"F2", 1},  {"RR_V5", 13},  {"NO_SUCH_ITEM", 0},
    };
    for (const Row& r : rows) EXPECT_EQ(c.Index(r.id), r.cell) << r.id;
}

TEST(CharacterData, IndexRulesOnAHandMadeCatalogue) {
    // Markers are case-sensitive, and an id listed in two entries gives its place in the first.
    CharacterData c;
    c.data.resize(CharacterData::kEntries);
    // EB0 is taken as a default and gives 0 without a search, although "Eb0" would match it. The
    // lower-case "eb0" is no marker, so it is looked up and gives 2.
    c.data[1].data = {{.icon = "EB1"}, {.icon = "Eb0"}};
    c.data[3].data = {{.icon = "x"}, {.icon = "y"}, {.icon = "normal_mo"}};
    c.data[7].data = {{.icon = "TWICE"}};
    // TWICE is at index 0 of entry 7 and at index 2 of entry 9. The answer 1, not 3, shows that
    // the earlier entry wins.
    c.data[9].data = {{.icon = "a"}, {.icon = "b"}, {.icon = "TWICE"}};
    struct Row {
        std::string id;
        int cell;
    };
    const Row rows[] = {
        {"EB0", 0}, {"eb0", 2}, {"EB0_X", 0}, {"NORMAL_MO", 0}, {"normal_mo", 3}, {"TWICE", 1}, {"twice", 1},
    };
    for (const Row& r : rows) EXPECT_EQ(c.Index(r.id), r.cell) << r.id;
}

TEST(CharacterData, StoredIdsOfRetiredItemsAreReplaced) {
    struct Row {
        std::string stored, shown;
    };
    // A replacement comes back in lower case whatever the case of the stored id, while an id that
    // is not replaced comes back exactly as it was. Callers that need upper case have to convert
    // it afterwards.
    const Row rows[] = {
        {"AE3", "rr1"},   {"ae3", "rr1"},   {"AE_V1", "rr_v1"}, {"B18", "f18"},  {"b2", "f2"},
        {"B_V5", "f_v5"}, {"b_v5", "f_v5"},
        {"B_v5", "B_v5"},  // neither the all upper-case nor the all lower-case form
        {"Ae3", "Ae3"},   {"AE2", "AE2"},   {"RR1", "RR1"},     {"", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(CharacterData::ReplaceStoredId(r.stored), r.shown) << r.stored;
}

TEST(CharacterData, AuthoringErrorsStopTheLoadNamingTheFileAndTheEntry) {
    using Json = nlohmann::json;
    struct Row {
        const char* what;
        // Changes a valid document in place, so the fault put in by the row is the only reason for
        // the load to fail.
        std::function<void(Json&)> spoil;
        std::string message;  // the whole error
    };
    // Ids must be unique over the whole catalogue and without regard to case: "p2" in entry 9
    // clashes with "P2" in entry 2, and the message names both places. The thumbnails must match
    // the backgrounds in number, so one too few and one too many are both refused.
    const Row rows[] = {
        {"empty icon", [](Json& d) { d["data"][3]["data"][0]["icon"] = ""; }, "small.json: data[3].data[0]: the item has no icon"},
        {"no icon", [](Json& d) { d["data"][3]["data"][0].erase("icon"); }, "small.json: data[3].data[0]: the item has no icon"},
        {"no art for the id", [](Json& d) { d["data"][2]["data"].push_back({{"icon", "Ghost"}}); },
         "small.json: data[2].data[1] \"Ghost\": no icon art icons/Ghost"},
        {"no background picture", [](Json& d) { d["data"][14]["data"][0]["icon"] = "Ghost2"; },
         "small.json: data[14].data[0] \"Ghost2\": no icon art backgrounds/Ghost2"},
        {"an id twice in one part", [](Json& d) { d["data"][4]["data"].push_back({{"icon", "P4"}}); },
         "small.json: data[4].data[1] \"P4\": the id is already used by data[4].data[0]"},
        {"an id twice across parts, in another case", [](Json& d) { d["data"][9]["data"].push_back({{"icon", "p2"}}); },
         "small.json: data[9].data[1] \"p2\": the id is already used by data[2].data[0]"},
        {"fewer thumbnails", [](Json& d) { d["bgUi"] = Json::array(); },
         "small.json: bgUi: has 0 thumbnails but data[14] has 1 backgrounds"},
        {"more thumbnails", [](Json& d) { d["bgUi"].push_back("BG0"); },
         "small.json: bgUi: has 2 thumbnails but data[14] has 1 backgrounds"},
        {"no thumbnail art", [](Json& d) { d["bgUi"][0] = "BG9"; }, "small.json: bgUi[0] \"BG9\": no thumbnail art backgrounds/thumbs/BG9"},
        {"a part missing", [](Json& d) { d["data"].erase(13); },
         "small.json: data: needs 15 entries (the 14 parts, then the backgrounds), has 14"},
        {"a mistyped price", [](Json& d) { d["data"][5]["data"][0]["price"] = "50"; }, "small.json: data[5].data[0] \"P5\".price: not an int"},
        {"a misspelt field", [](Json& d) { d["data"][5]["data"][0]["unlockType"] = 1; }, "small.json: data[5].data[0].unlockType: unknown field"},
        {"a background without its ground", [](Json& d) { d["data"][14]["data"][0].erase("ground"); },
         "small.json: data[14].data[0] \"BG0\": the background has no \"ground\" line"},
        {"a ground below the picture", [](Json& d) { d["data"][14]["data"][0]["ground"] = 2000; },
         "small.json: data[14].data[0] \"BG0\".ground: not a height in the picture, 0 to 1920"},
        {"a ground that is not a number", [](Json& d) { d["data"][14]["data"][0]["ground"] = "low"; },
         "small.json: data[14].data[0] \"BG0\".ground: not a height in the picture, 0 to 1920"},
        {"a ground on a part's item", [](Json& d) { d["data"][5]["data"][0]["ground"] = 1200; }, "small.json: data[5].data[0].ground: unknown field"},
        {"not an object", [](Json& d) { d = Json::array(); }, "small.json: not a JSON object"},
    };
    for (const Row& r : rows) {
        // Built anew for each row, since spoil() alters the document it is given.
        Json doc = SmallCatalogue();
        r.spoil(doc);
        std::string error;
        EXPECT_EQ(ParseSmall(doc, error), nullptr) << r.what;
        EXPECT_EQ(error, r.message) << r.what;
    }
    std::string error;
    // The unchanged document must load; otherwise the rows above might be failing for a fault in
    // the sample itself.
    EXPECT_NE(ParseSmall(SmallCatalogue(), error), nullptr) << error;
    EXPECT_EQ(CharacterData::Load("/no/such/catalogue.json", error), nullptr);
    EXPECT_EQ(error, "/no/such/catalogue.json: cannot be read");
}

TEST(CharacterData, AnUnlockTypeOutsideTheEnumerationLoadsAsUnlockedWithAWarning) {
    nlohmann::json doc = SmallCatalogue();
    // The value 2 lies below the valid 4, so a test against the highest value alone would let it
    // through.
    doc["data"][4]["data"][0]["unlockedType"] = 2;
    doc["data"][6]["data"][0]["unlockedType"] = 4;
    Engine::Log::SetCapture(true);
    Engine::Log::ClearCaptured();
    std::string error;
    auto c = ParseSmall(doc, error);
    std::string log = Engine::Log::Captured();
    // Switched off before the ASSERT, which could leave the test early with the capture still on.
    // The text was copied out first.
    Engine::Log::SetCapture(false);
    ASSERT_NE(c, nullptr) << error;
    EXPECT_EQ(c->data[4].data[0].unlockedType, UnlockType::Unlocked);
    EXPECT_EQ(c->data[6].data[0].unlockedType, UnlockType::DailyReward);
    EXPECT_NE(log.find("small.json: data[4].data[0] \"P4\": unlock type 2"), std::string::npos) << log;
    // The valid type 4 must load without a word, so that a warning always points at a real
    // mistake.
    EXPECT_EQ(log.find("data[6]"), std::string::npos) << log;
}
