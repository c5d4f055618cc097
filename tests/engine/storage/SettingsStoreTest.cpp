/*
 * Runs a settings store against a real database file and checks both what its getters return and
 * what ends up in the file. The fixture opens the store in a temporary folder with log capture
 * already on, so a test can assert silence as well as a warning. A second, raw connection to the
 * same path reads rows back, or plants rows and triggers that the store's own setters would not
 * produce, while the store stays open. Captured text piles up until it is cleared, so tests that
 * count lines clear it first. The last two tests open their stores themselves, because a failing
 * open and two files side by side are their subject.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <variant>

#include "StorageTestUtil.h"
#include "common/RefuseWrites.h"
#include "engine/log/Log.h"
#include "engine/storage/SettingsStore.h"

using Engine::Log;
using Engine::SettingsStore;
using StorageTest::RawDb;
using StorageTest::Row;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Capture starts before the open, so a test that expects an empty log also covers what
        // opening wrote.
        Log::SetCapture(true);
        Log::ClearCaptured();
        store = SettingsStore::Open(path);
        ASSERT_NE(store, nullptr);
    }
    void TearDown() override { Log::SetCapture(false); }
    void Reopen() {
        // Closes the old store first: assigning directly would open the second one while the first
        // still held the file.
        store.reset();
        store = SettingsStore::Open(path);
        ASSERT_NE(store, nullptr);
    }

    // Declaration order matters: path is built from dir, and store, declared last, is destroyed
    // first, so the file is closed before the folder object goes.
    TempFolder dir;
    std::string path = dir.File("settings.db");
    std::unique_ptr<SettingsStore> store;
};

using Value = std::variant<bool, int, std::string>;

// The alternative held by the value decides which setter and getter the key goes through, so
// strings are spelled std::string rather than left as bare literals, which could convert to bool.
struct RoundTrip {
    std::string key;
    Value value;
};

// The "nul" entry passes its length, 3, because a string built from the bare literal would end at
// the NUL and test only "a".
const std::vector<RoundTrip> kRoundTrips = {
    {"sound", true},
    {"vibration", false},
    {"hearts", 0},
    {"level", 41},
    {"negative", -7},
    {"max", INT_MAX},
    {"min", INT_MIN},
    {"name", std::string("Lumetta")},
    {"empty", std::string()},
    {"utf8", std::string("h\xC3\xA9llo \xE2\x9C\xA8")},
    {"nul", std::string("a\0b", 3)},
    {"long", std::string(100000, 'x')},
    {"", 5},                                          // the empty key is a key like any other
    {"'; DROP TABLE prefs; --", std::string("x')")},  // values are bound, never spliced into SQL
};

void Set(SettingsStore& s, const RoundTrip& r) {
    if (auto b = std::get_if<bool>(&r.value)) { EXPECT_TRUE(s.SetBool(r.key, *b)); }
    if (auto i = std::get_if<int>(&r.value)) { EXPECT_TRUE(s.SetInt(r.key, *i)); }
    if (auto t = std::get_if<std::string>(&r.value)) { EXPECT_TRUE(s.SetString(r.key, *t)); }
}

// The default passed to each getter differs from the stored value, so a read that falls back
// cannot pass by luck: true is read with default false, 41 with default 0, and 0 with default 1.
void ExpectStored(const SettingsStore& s, const RoundTrip& r) {
    SCOPED_TRACE("key '" + r.key + "'");
    EXPECT_TRUE(s.HasKey(r.key));
    if (auto b = std::get_if<bool>(&r.value)) { EXPECT_EQ(s.GetBool(r.key, !*b), *b); }
    if (auto i = std::get_if<int>(&r.value)) { EXPECT_EQ(s.GetInt(r.key, *i == 0 ? 1 : 0), *i); }
    if (auto t = std::get_if<std::string>(&r.value)) { EXPECT_EQ(s.GetString(r.key, "default"), *t); }
}

}  // namespace

// All keys are written before any is read, so one entry overwriting or cutting short another would
// show.
TEST_F(SettingsStoreTest, TypesRoundTripInTheStoreAndAfterReopening) {
    for (const RoundTrip& r : kRoundTrips) Set(*store, r);
    for (const RoundTrip& r : kRoundTrips) ExpectStored(*store, r);
    Reopen();
    for (const RoundTrip& r : kRoundTrips) ExpectStored(*store, r);
    EXPECT_EQ(Log::Captured(), "");
}

TEST_F(SettingsStoreTest, AbsentKeysGiveTheDefaultSilently) {
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_TRUE(store->GetBool("missing", true));
    EXPECT_FALSE(store->GetBool("missing", false));
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(Log::Captured(), "");
}

TEST_F(SettingsStoreTest, RowsLandInTheFileInOurFormat) {
    store->SetBool("on", true);
    store->SetBool("off", false);
    store->SetInt("hearts", 42);
    // A string of digits must stay text in the file. The value column has no declared type, so
    // SQLite does not turn "7" into an integer.
    store->SetString("name", "7");
    store->SetString("retyped", "was a string");
    store->SetInt("retyped", -3);  // a key keeps one type: the newest

    RawDb raw(path);
    // The rows are expected in key order, not in the order they were written.
    EXPECT_EQ(raw.Rows(), (std::vector<Row>{
                              {"hearts", "int", "42", "integer"},
                              {"name", "string", "7", "text"},
                              {"off", "bool", "0", "integer"},
                              {"on", "bool", "1", "integer"},
                              {"retyped", "int", "-3", "integer"},
                          }));
    EXPECT_EQ(raw.Query("SELECT sql FROM sqlite_master"),
              (std::vector<std::string>{"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)",
                                        "NULL"}));  // the primary key's automatic index
    EXPECT_EQ(raw.Query("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(SettingsStoreTest, ReadingAnotherTypeGivesTheDefaultAndALogLine) {
    store->SetInt("count", 5);
    store->SetBool("flag", true);
    store->SetString("text", "12");
    {
        // Rows another program (or an older build) may have left.
        RawDb raw(path);
        // Here the type label and SQLite's own storage class can disagree, as in 'int as text',
        // which is labelled int but holds the text '12'. Both must fit for a read to succeed.
        raw.Exec("INSERT INTO prefs VALUES('int as text', 'int', '12'), ('bool null', 'bool', NULL),"
                 " ('float', 'float', 1.5), ('huge', 'int', 1099511627776), ('string blob', 'string', x'00'),"
                 " ('abc', 'int', 'abc')");
    }
    struct Case {
        std::string key;
        char readAs;  // b, i, s
        // Matched as the start of what follows "is stored as", so an entry may leave off the
        // "wanted" part.
        std::string found;  // what the warning says was found
    };
    // Each key and type pair appears once. A repeated pair would log nothing the second time and
    // fail the one-line count below.
    for (const Case& c : std::vector<Case>{{"count", 'b', "int '5' (integer), wanted bool"},
                                           {"count", 's', "int '5' (integer), wanted string"},
                                           {"flag", 'i', "bool '1' (integer), wanted int"},
                                           {"flag", 's', "bool '1' (integer)"},
                                           {"text", 'i', "string '12' (text), wanted int"},
                                           {"text", 'b', "string '12' (text)"},
                                           {"int as text", 'i', "int '12' (text), wanted int"},
                                           {"bool null", 'b', "bool NULL (null)"},
                                           {"float", 'i', "float '1.5' (real)"},
                                           {"string blob", 's', "string '' (blob)"},
                                           {"abc", 'i', "int 'abc' (text), wanted int"}}) {
        SCOPED_TRACE(c.key + " read as " + c.readAs);
        Log::ClearCaptured();
        // The fallbacks differ from what a conversion would give: 5 would become true and "12"
        // would become 12, so a silent conversion fails here.
        if (c.readAs == 'b') { EXPECT_FALSE(store->GetBool(c.key, false)); }
        if (c.readAs == 'i') { EXPECT_EQ(store->GetInt(c.key, -1), -1); }
        if (c.readAs == 's') { EXPECT_EQ(store->GetString(c.key, "dflt"), "dflt"); }
        std::string log = Log::Captured();
        EXPECT_NE(log.find("[warning] storage: "), std::string::npos) << log;
        EXPECT_NE(log.find("'" + c.key + "' is stored as " + c.found), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
    // The rows themselves are left alone, and the matching reads still work.
    EXPECT_EQ(store->GetInt("count", 0), 5);
    EXPECT_TRUE(store->HasKey("float"));
}

// A value read every frame must not flood the log: each wrong reading of a key warns once. An int
// stored beyond 32 bits is clamped, as every other out-of-range value is, not taken as absent.
TEST_F(SettingsStoreTest, ValuesBeyond32BitsAreClampedAndEachWarningIsSaidOnce) {
    {
        RawDb raw(path);
        // 1099511627776 is 2 to the 40th, whose low 32 bits are all zero: plain truncation would
        // read 0, not INT_MAX. 'max' sits exactly on the limit and must not warn.
        raw.Exec("INSERT INTO prefs VALUES('huge', 'int', 1099511627776), ('tiny', 'int', -1099511627776),"
                 " ('max', 'int', 2147483647), ('text', 'string', 'x')");
    }
    Log::ClearCaptured();
    // 300 reads in all, yet four lines are expected. 'text' gives two of them, since a warning is
    // counted per key and wanted type.
    for (int frame = 0; frame < 60; ++frame) {
        EXPECT_EQ(store->GetInt("huge", -1), INT_MAX);
        EXPECT_EQ(store->GetInt("tiny", -1), INT_MIN);
        EXPECT_EQ(store->GetInt("max", -1), INT_MAX);
        EXPECT_EQ(store->GetInt("text", -1), -1);
        EXPECT_FALSE(store->GetBool("text", false));
    }
    const std::string log = Log::Captured();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4) << log;  // huge, tiny, text as int, text as bool
    EXPECT_NE(log.find("'huge' is stored as 1099511627776, beyond an int: read as 2147483647"), std::string::npos) << log;
    EXPECT_NE(log.find("'tiny' is stored as -1099511627776, beyond an int: read as -2147483648"), std::string::npos) << log;
}

// Every write that fails tells the store's owner (who tells the player); good writes do not.
TEST_F(SettingsStoreTest, AFailedWriteOrCommitIsReported) {
    int reports = 0;
    store->SetOnWriteFailed([&reports] { ++reports; });
    EXPECT_TRUE(store->SetInt("fine", 1));
    EXPECT_EQ(reports, 0);
    RefuseWrites(path, "refused");
    EXPECT_FALSE(store->SetInt("refused", 1));
    EXPECT_EQ(reports, 1);
    {
        SettingsStore::Transaction t(*store);
        // This write succeeds inside the transaction, but the refused one after it makes the
        // commit fail, so "fine" must fall back to 1.
        store->SetInt("fine", 2);
        store->SetBool("refused", true);
        EXPECT_FALSE(t.Commit());
    }
    EXPECT_EQ(reports, 3);  // the write, then the commit it failed
    EXPECT_EQ(store->GetInt("fine", 0), 1);
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetString("b", "2");
    EXPECT_TRUE(store->DeleteKey("a"));
    // Deleting an absent key counts as success; false is left for real failures.
    EXPECT_TRUE(store->DeleteKey("never there"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 9), 9);
    EXPECT_TRUE(store->HasKey("b"));
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("b"));
    Reopen();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(RawDb(path).Rows(), std::vector<Row>{});
}

TEST_F(SettingsStoreTest, AWriteTheFileRefusesReturnsFalseAndLogs) {
    // The trigger aborts inserts of the key 'bad' alone, so the same open store can show a refused
    // write and then a good one.
    RawDb(path).Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'bad' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(store->SetInt("bad", 1));
    EXPECT_NE(Log::Captured().find("[error] storage: "), std::string::npos);
    EXPECT_FALSE(store->HasKey("bad"));
    EXPECT_TRUE(store->SetInt("good", 1));  // the store goes on working
    EXPECT_EQ(store->GetInt("good", 0), 1);
}

TEST(SettingsStoreOpen, AFileThatCannotBeOpenedGivesNullAndALogLine) {
    TempFolder dir;
    Log::SetCapture(true);
    // Two ways to fail: the parent folder does not exist, and the path is itself a folder.
    for (const std::string& path : {dir.File("no such folder/settings.db"), dir.Path()}) {
        SCOPED_TRACE(path);
        Log::ClearCaptured();
        EXPECT_EQ(SettingsStore::Open(path), nullptr);
        EXPECT_NE(Log::Captured().find("[error] storage: "), std::string::npos);
    }
    Log::SetCapture(false);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{});  // nothing moved aside or made up
}

// Both stores are open at once, and each is asked for the other's key, so state shared between
// instances would show. The raw read then confirms that the second file holds its own row and
// nothing else.
TEST(SettingsStoreOpen, SeveralStoresByFileAreIndependent) {
    TempFolder dir;
    auto settings = SettingsStore::Open(dir.File("settings.db"));
    auto defaults = SettingsStore::Open(dir.File("default_prefs.db"));
    ASSERT_TRUE(settings && defaults);
    settings->SetInt("hearts", 3);
    defaults->SetString("IABTCF_PurposeConsents", "1111");
    EXPECT_FALSE(settings->HasKey("IABTCF_PurposeConsents"));
    EXPECT_FALSE(defaults->HasKey("hearts"));
    EXPECT_EQ(RawDb(dir.File("default_prefs.db")).Rows(),
              (std::vector<Row>{{"IABTCF_PurposeConsents", "string", "1111", "text"}}));
}
