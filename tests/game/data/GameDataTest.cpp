#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>

#include "game/data/GameData.h"

using Data::GameData;
using Data::UnlockType;

namespace {

struct GameDataTest : ::testing::Test {
    std::string dir;
    std::string path;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lumetta-gamedata-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = dir + "/settings.db";
        ASSERT_TRUE(GameData::Open(path));
    }
    void TearDown() override {
        GameData::Close();
        std::filesystem::remove_all(dir);
    }
    // The row as it landed in the file: type and value as text, or "absent".
    std::string StoredRow(const std::string& key) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string out = "absent";
        if (sqlite3_step(st) == SQLITE_ROW) {
            out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + ":" +
                  reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
};

}  // namespace

TEST_F(GameDataTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(GameData::Level(), 0);
    EXPECT_TRUE(GameData::Music());
    EXPECT_TRUE(GameData::Sound());
    EXPECT_TRUE(GameData::Vibration());
    EXPECT_EQ(GameData::Heart(), 0);
    EXPECT_FALSE(GameData::CompleteTut());
    EXPECT_EQ(GameData::GetStep(3), 0);
    EXPECT_EQ(GameData::GetCurrentStep(3), 0);
    EXPECT_EQ(GameData::GetCharacterPart(3, 4), "ZUX");
    EXPECT_EQ(GameData::GetCharacterFirstTimePart(3, 4), "");
    EXPECT_FALSE(GameData::GetFirstTimeCharacter(3));
    EXPECT_FALSE(GameData::GetPlayNewCharacter(3));
    EXPECT_FALSE(GameData::GetItemUnlocked(2, "toc5", UnlockType::Heart));
}

TEST_F(GameDataTest, EveryKeyLandsInTheFileUnderItsFormat) {
    struct Row {
        std::function<void()> write;
        std::string key;
        std::string stored;
    };
    const Row rows[] = {
        {[] { GameData::SetLevel(4); }, "Level", "int:4"},
        {[] { GameData::SetMusic(false); }, "Music", "bool:0"},
        {[] { GameData::SetSound(false); }, "Sound", "bool:0"},
        {[] { GameData::SetVibration(true); }, "Vibration", "bool:1"},
        {[] { GameData::SetHeart(120); }, "Heart", "int:120"},
        {[] { GameData::SetCompleteTut(true); }, "CompleteTut", "bool:1"},
        {[] { GameData::SetStep(3, 9); }, "CharacterStep_3", "int:9"},
        {[] { GameData::SetCurrentStep(3, 8); }, "Current_CharacterStep_3", "int:8"},
        {[] { GameData::SetCharacterPart(3, 4, "TOC2TRUOC"); }, "CharacterPart_3_4", "string:TOC2TRUOC"},
        {[] { GameData::SetCharacterPart(3, 5, ""); }, "CharacterPart_3_5", "string:"},
        {[] { GameData::SetCharacterFirstTimePart(3, 4, "TOC2SAU"); }, "CharacterFirstTimePart_3_4", "string:TOC2SAU"},
        {[] { GameData::SetItemUnlocked(14, "bg_3"); }, "ItemUnlocked_14_bg_3", "bool:1"},
        {[] { GameData::SetItemUnlocked(2, "MaHong7"); }, "ItemUnlocked_2_mahong7", "bool:1"},
        {[] { GameData::SetFirstTimeCharacter(3); }, "FirstTimeCharacter_3", "bool:1"},
        {[] { GameData::SetPlayNewCharacter(12); }, "PlayNewCharacter_12", "bool:1"},
    };
    for (const Row& r : rows) {
        r.write();
        EXPECT_EQ(StoredRow(r.key), r.stored) << r.key;
    }
    // Read back through the accessors after reopening the file.
    GameData::Close();
    ASSERT_TRUE(GameData::Open(path));
    EXPECT_EQ(GameData::GetCurrentStep(3), 8);
    EXPECT_EQ(GameData::GetCharacterPart(3, 5), "");  // set to nothing, not "never stored"
    EXPECT_EQ(GameData::GetCharacterPart(3, 6), "ZUX");
}

TEST_F(GameDataTest, ItemUnlockedFollowsTheTypeRule) {
    struct Row {
        UnlockType type;
        bool before;
    };
    const Row rows[] = {{UnlockType::Unlocked, true},   {UnlockType::Heart, false},
                        {UnlockType::RewardedAd, false}, {UnlockType::DailyReward, false},
                        {static_cast<UnlockType>(2), true}, {static_cast<UnlockType>(9), true}};
    for (const Row& r : rows) {
        EXPECT_EQ(GameData::GetItemUnlocked(5, "ao3", r.type), r.before) << int(r.type);
    }
    EXPECT_EQ(StoredRow("ItemUnlocked_5_ao3"), "absent");  // the Unlocked rows never read or wrote it
    GameData::SetItemUnlocked(5, "AO3");
    for (const Row& r : rows) EXPECT_TRUE(GameData::GetItemUnlocked(5, "ao3", r.type));
}

TEST_F(GameDataTest, EventsFireAfterTheValueIsSaved) {
    int seenHeart = -1;
    std::string seenRow;
    auto h = GameData::OnHeartChanged.Add([&] {
        seenHeart = GameData::Heart();
        seenRow = StoredRow("Heart");
    });
    bool musicSeen = true;
    auto m = GameData::OnMusicChanged.Add([&] { musicSeen = GameData::Music(); });
    GameData::SetHeart(77);
    GameData::SetMusic(false);
    EXPECT_EQ(seenHeart, 77);
    EXPECT_EQ(seenRow, "int:77");  // already in the file
    EXPECT_FALSE(musicSeen);
    GameData::OnHeartChanged.Remove(h);
    GameData::OnMusicChanged.Remove(m);
}

TEST_F(GameDataTest, TransactionLandsTogetherAndRaisesAfterTheCommit) {
    GameData::SetHeart(100);
    int raised = 0;
    auto h = GameData::OnHeartChanged.Add([&] { ++raised; });
    {
        auto t = GameData::Transaction();
        GameData::SetHeart(40);
        GameData::SetItemUnlocked(5, "ao3");
        EXPECT_EQ(raised, 0);
        EXPECT_EQ(StoredRow("Heart"), "int:100");  // not on disk before the commit
        t.Commit();
    }
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(StoredRow("Heart"), "int:40");
    {
        auto t = GameData::Transaction();
        GameData::SetHeart(0);
        GameData::SetItemUnlocked(5, "ao4");
    }  // rolled back
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(GameData::Heart(), 40);
    EXPECT_FALSE(GameData::GetItemUnlocked(5, "ao4", UnlockType::Heart));
    GameData::OnHeartChanged.Remove(h);
}
