/*
 * Checks that a batch of string preferences is stored as a whole: when one write is refused, its
 * new neighbours are absent and a changed one keeps its old value.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/RefuseWrites.h"
#include "common/TempFolder.h"
#include "engine/device/DefaultPreferences.h"
#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"

using namespace Engine;


TEST(DefaultPreferences, SeveralStringsLandTogetherOrNotAtAll) {
    TempFolder tmp;
    DataFolder::Set(tmp.Path());
    ASSERT_TRUE(DefaultPreferences::SetStrings({{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(DefaultPreferences::GetString("a", "-"), "1");
    EXPECT_EQ(DefaultPreferences::GetString("b", "-"), "2");

    RefuseWrites(tmp.File(DefaultPreferences::kFile), "d");
    Log::SetCapture(true);
    EXPECT_FALSE(DefaultPreferences::SetStrings({{"c", "3"}, {"d", "4"}, {"a", "5"}}));
    Log::SetCapture(false);
    Log::ClearCaptured();
    EXPECT_EQ(DefaultPreferences::GetString("c", "-"), "-");
    EXPECT_EQ(DefaultPreferences::GetString("d", "-"), "-");
    EXPECT_EQ(DefaultPreferences::GetString("a", "-"), "1");
    // Closed while its folder is still set; both settings are shared by the process and would
    // carry over into later tests.
    DefaultPreferences::Close();
    DataFolder::Set("");
}
