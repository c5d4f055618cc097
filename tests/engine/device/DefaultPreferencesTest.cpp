#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "common/TempFolder.h"
#include "engine/device/DefaultPreferences.h"
#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"

using namespace Engine;

namespace {

// A second connection makes the file refuse one key, as a full disk would part-way through.
void RefuseKey(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const std::string sql = "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = '" + key +
                            "' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(db);
}

}  // namespace

TEST(DefaultPreferences, SeveralStringsLandTogetherOrNotAtAll) {
    TempFolder tmp;
    DataFolder::Set(tmp.Path());
    ASSERT_TRUE(DefaultPreferences::SetStrings({{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(DefaultPreferences::GetString("a", "-"), "1");
    EXPECT_EQ(DefaultPreferences::GetString("b", "-"), "2");

    RefuseKey(tmp.File(DefaultPreferences::kFile), "d");
    Log::SetCapture(true);
    EXPECT_FALSE(DefaultPreferences::SetStrings({{"c", "3"}, {"d", "4"}, {"a", "5"}}));
    Log::SetCapture(false);
    Log::ClearCaptured();
    EXPECT_EQ(DefaultPreferences::GetString("c", "-"), "-");
    EXPECT_EQ(DefaultPreferences::GetString("d", "-"), "-");
    EXPECT_EQ(DefaultPreferences::GetString("a", "-"), "1");
    DefaultPreferences::Close();
    DataFolder::Set("");
}
