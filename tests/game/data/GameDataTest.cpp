/*
 * Runs GameData against a real SQLite file in a temporary folder: values go in through its static
 * accessors, then come back both through the accessors and as raw rows of the prefs table. The raw
 * rows are read over a second, read-only connection, which sees committed data alone, so a value
 * still held in memory or in an open transaction can't pass for a saved one. The store is shared
 * static state: the fixture opens it before a test and closes it afterwards, and a test that
 * reopens it must close it first. Handlers added to its static events have to be removed before
 * the locals they capture go out of scope.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "common/TempFolder.h"
#include "engine/log/Log.h"
#include "game/data/GameData.h"

using Data::GameData;
using Data::UnlockType;

namespace {

struct GameDataTest : ::testing::Test {
    TempFolder tmp;
    // A reference into tmp, so tmp has to stay declared above it; members are initialised in
    // declaration order.
    const std::string& dir = tmp.Path();
    const std::string path = tmp.File("settings.db");
    // A failed assertion here makes gtest skip the test body, so no test runs on a store that did
    // not open.
    void SetUp() override { ASSERT_TRUE(GameData::Open(path)); }
    void TearDown() override { GameData::Close(); }
    // The row as it landed in the file: type and value as text, or "absent".
    std::string StoredRow(const std::string& key) {
        // This connection is separate from the one GameData holds, so during a transaction it
        // still returns the row as it was before.
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string out = "absent";
        if (sqlite3_step(st) == SQLITE_ROW) {
            // SQLite converts the value column to text whatever its storage type: the integer 4
            // under type int gives "int:4". A stored empty string gives "string:", which stays
            // distinct from "absent".
            out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + ":" +
                  reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        }
        // The statement goes first, because sqlite3_close refuses to close a connection that still
        // has an unfinalized one.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
};

}  // namespace

// A missing row is a normal state and reads as a default. The defaults differ by key: the switches
// start on, a character part reads "ZUX", but a first-time part reads as an empty string.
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

// Key names and value formats are a contract with files already saved: under a renamed key, old
// progress would read as the default.
TEST_F(GameDataTest, EveryKeyLandsInTheFileUnderItsFormat) {
    struct Row {
        // A callable, so that setters with different parameters fit in one table.
        std::function<void()> write;
        std::string key;
        std::string stored;
    };
    // Numbers in a key are the setter's leading arguments in order, so part 4 of character 3 is
    // CharacterPart_3_4. Item ids are lower-cased on the way in: "MaHong7" lands under
    // ItemUnlocked_2_mahong7. SetStep and SetCurrentStep get 9 and 8 so that a mix-up of their two
    // keys would show.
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
    // Each row is checked while the store is still open, so a write outside a transaction has to
    // be committed by the time its setter returns.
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

// Heart, RewardedAd and DailyReward depend on the stored flag. Unlocked, and the values 2 and 9
// made by a cast, count as unlocked with no row at all.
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
    // Written as "AO3" and read as "ao3": both spellings must reach the same row. After this the
    // three types that were false turn true.
    GameData::SetItemUnlocked(5, "AO3");
    for (const Row& r : rows) EXPECT_TRUE(GameData::GetItemUnlocked(5, "ao3", r.type));
}

TEST_F(GameDataTest, EventsFireAfterTheValueIsSaved) {
    // SetHeart never stores a negative number, so -1 left here means that the handler did not run.
    int seenHeart = -1;
    std::string seenRow;
    // The handler reads through the accessor and from the file, since a listener may rely on
    // either. Raising the event before the write would show the old heart count here.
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
    // The events are static and outlive this test, while the handlers hold references to its
    // locals.
    GameData::OnHeartChanged.Remove(h);
    GameData::OnMusicChanged.Remove(m);
}

TEST_F(GameDataTest, TransactionLandsTogetherAndRaisesAfterTheCommit) {
    GameData::SetHeart(100);
    int raised = 0;
    // Added after the first SetHeart, so that write is not counted.
    auto h = GameData::OnHeartChanged.Add([&] { ++raised; });
    {
        // Setters called while t lives join its transaction, and their events wait for the commit.
        // Leaving the scope without Commit rolls everything back.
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
        // The dropped transaction must leave no trace: no event, no unlocked item, and Heart()
        // answers 40 again, not the 0 that was set inside.
        auto t = GameData::Transaction();
        GameData::SetHeart(0);
        GameData::SetItemUnlocked(5, "ao4");
    }  // rolled back
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(GameData::Heart(), 40);
    EXPECT_FALSE(GameData::GetItemUnlocked(5, "ao4", UnlockType::Heart));
    GameData::OnHeartChanged.Remove(h);
}

// AddHeart clamps the sum to 0..INT_MAX. With 2147483600 held there is room for 47 more, so adding
// 250 stops at INT_MAX; 10 - 25 stops at 0. INT_MAX + INT_MIN is -1 and also gives 0. A plain int
// sum would overflow in the second and third rows, which is undefined behaviour.
TEST_F(GameDataTest, HeartsSaturateAtBothEndsOfTheIntRange) {
    struct Row {
        int held;
        int delta;
        int after;
    };
    const Row rows[] = {
        {5, 3, 8},
        {2147483600, 250, INT_MAX},  // a completion reward on a nearly full purse
        {INT_MAX, INT_MAX, INT_MAX},
        {10, -25, 0},
        {0, INT_MIN, 0},
        {INT_MAX, INT_MIN, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.held) + " + " + std::to_string(r.delta));
        GameData::SetHeart(r.held);
        GameData::AddHeart(r.delta);
        EXPECT_EQ(GameData::Heart(), r.after);
        EXPECT_EQ(StoredRow("Heart"), "int:" + std::to_string(r.after));
    }
    // SetHeart applies the lower bound itself, so a negative count can't enter through it either.
    GameData::SetHeart(-3);
    EXPECT_EQ(StoredRow("Heart"), "int:0");
}

// Reading corrects a bad value in the answer alone: the row keeps what it held, and the log names
// the key once however often it is read.
TEST_F(GameDataTest, OutOfRangeStoredValuesAreReadInRangeWithOneWarningNamingTheKey) {
    struct Row {
        std::vector<std::pair<const char*, int>> stored;  // raw rows, as a damaged file may hold them
        int level, current, highest, hearts;
        const char* warnedKey;  // nullptr: valid, nothing said
    };
    // Steps are held within 0..21 and the highest step is never below the current one. A current
    // step of 999 reads as 21. With current 9 and highest 4 both are in range but contradict each
    // other, so the highest is raised to 9 and its key is the one named. A highest step of 22
    // reads as 21 and leaves the current step at 0.
    const Row rows[] = {
        {{{"Current_CharacterStep_0", -4}}, 0, 0, 0, 0, "Current_CharacterStep_0"},
        {{{"Current_CharacterStep_0", 999}, {"CharacterStep_0", 21}}, 0, 21, 21, 0, "Current_CharacterStep_0"},
        {{{"Current_CharacterStep_0", 9}, {"CharacterStep_0", 4}}, 0, 9, 9, 0, "CharacterStep_0"},
        {{{"CharacterStep_0", 22}}, 0, 0, 21, 0, "CharacterStep_0"},
        {{{"Level", -1}}, 0, 0, 0, 0, "Level"},
        {{{"Level", INT_MAX}}, GameData::kMaxLevel, 0, 0, 0, "Level"},
        {{{"Heart", -50}}, 0, 0, 0, 0, "Heart"},
        // Valid values, the bounds included, are taken as they are.
        {{{"Level", GameData::kMaxLevel}, {"Heart", INT_MAX}}, GameData::kMaxLevel, 0, 0, INT_MAX, nullptr},
        {{{"Current_CharacterStep_0", 21}, {"CharacterStep_0", 21}}, 0, 21, 21, 0, nullptr},
        {{{"Current_CharacterStep_0", 8}, {"CharacterStep_0", 15}}, 0, 8, 15, 0, nullptr},
    };
    Engine::Log::SetCapture(true);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.warnedKey ? r.warnedKey : "valid");
        // Each row starts from an empty file and a newly opened store. Several rows expect a
        // warning for the same key, so the record of what was already reported must not carry over
        // from the row before.
        GameData::Close();
        std::filesystem::remove(path);
        ASSERT_TRUE(GameData::Open(path));
        // Goes through the underlying store, because GameData's own setters could clamp the value
        // before it is saved.
        for (const auto& [key, value] : r.stored) GameData::Store()->SetInt(key, value);
        // Only the reads below may count towards the expected number of log lines.
        Engine::Log::ClearCaptured();
        // The second pass repeats every read, and a warning given again would break the count of
        // one.
        for (int twice = 0; twice < 2; ++twice) {
            EXPECT_EQ(GameData::Level(), r.level);
            EXPECT_EQ(GameData::GetCurrentStep(0), r.current);
            EXPECT_EQ(GameData::GetStep(0), r.highest);
            EXPECT_EQ(GameData::Heart(), r.hearts);
        }
        const std::string log = Engine::Log::Captured();
        if (r.warnedKey) {
            EXPECT_NE(log.find("[warning] GameData: '" + std::string(r.warnedKey) + "' is stored as "), std::string::npos)
                << log;
        }
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), r.warnedKey ? 1 : 0) << log;
        for (const auto& [key, value] : r.stored) {
            EXPECT_EQ(StoredRow(key), "int:" + std::to_string(value)) << "reading changes nothing stored";
        }
    }
    Engine::Log::SetCapture(false);
}

// The data folder made read-only, and the process without the rights to write it: as root
// (which may write anything) the check runs as the unprivileged user "nobody".
TEST_F(GameDataTest, AReadOnlyDataFolderShowsTheStoredProgressAndRefusesWrites) {
    // Values that differ from the defaults, so a store that failed to open can't be mistaken for
    // one that shows saved progress.
    GameData::SetLevel(3);
    GameData::SetHeart(40);
    GameData::SetCurrentStep(3, 9);
    GameData::Close();
    // After a clean close the main file holds everything. After a kill the newest value may exist
    // only in the write-ahead log, which has to be read without write access.
    for (const char* state : {"closed cleanly", "killed with its log left"}) {
        SCOPED_TRACE(state);
        if (std::string(state) == "killed with its log left") {
            // A copy of the three files taken while the store is open: what a kill leaves.
            std::filesystem::path copy = dir + "-copy";
            std::filesystem::remove_all(copy);
            std::filesystem::create_directories(copy);
            ASSERT_TRUE(GameData::Open(path));
            GameData::SetHeart(41);
            // Copied before Close, since closing the last connection normally folds the log into
            // the main file and deletes the two side files.
            for (const char* suffix : {"", "-wal", "-shm"}) {
                std::filesystem::copy_file(path + suffix, copy / ("settings.db" + std::string(suffix)));
            }
            GameData::Close();
            std::filesystem::remove_all(dir);
            std::filesystem::rename(copy, dir);
        }
        // 41 was set only in the second state, so reading 40 there would mean that the log was
        // ignored.
        const int hearts = std::string(state) == "closed cleanly" ? 40 : 41;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);
        }
        // The folder keeps its execute bit, without which the files inside could not be opened.
        // Without the write bit SQLite can't create side files next to the database.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                              std::filesystem::perms::others_read | std::filesystem::perms::others_exec |
                                              std::filesystem::perms::group_read | std::filesystem::perms::group_exec);
        // The block runs in a child process, so the change of user and the opened store don't
        // reach this one. The group is dropped before the user, since that is no longer permitted
        // once root is given up. Exit code 2 means the user could not be changed, 1 that a check
        // failed. Opening must log one line and the two refused writes one each. _Exit skips
        // destructors, so the child does not delete the temporary folder.
        EXPECT_EXIT(
            {
                if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
                Engine::Log::SetCapture(true);
                bool ok = GameData::Open(path) && GameData::Level() == 3 && GameData::Heart() == hearts &&
                          GameData::GetCurrentStep(3) == 9;
                const std::string opened = Engine::Log::Captured();
                ok = ok && std::count(opened.begin(), opened.end(), '\n') == 1 &&
                     opened.find("opened read-only") != std::string::npos;
                Engine::Log::ClearCaptured();
                GameData::SetHeart(7);
                GameData::SetLevel(4);
                const std::string refused = Engine::Log::Captured();
                ok = ok && std::count(refused.begin(), refused.end(), '\n') == 2 && GameData::Heart() == hearts &&
                     GameData::Level() == 3;
                if (!ok) std::fputs("the stored progress was not shown, or writes were not refused\n", stderr);
                std::_Exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
        // Write access to the folder comes back first; replacing it in the next round and deleting
        // it at the end both need that.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        }
    }
    ASSERT_TRUE(GameData::Open(path));  // for TearDown
}
