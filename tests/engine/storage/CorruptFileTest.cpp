#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "StorageTestUtil.h"
#include "engine/log/Log.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/SettingsStore.h"

using Engine::Log;
using Engine::SettingsStore;
namespace FileSystem = Engine::FileSystem;
using StorageTest::RawDb;

namespace {

std::string ReadAll(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(FileSystem::ReadFile(path, bytes));
    return bytes;
}

// Writes garbage over `length` bytes of the file from `offset` on.
void Scribble(const std::string& path, long offset, size_t length) {
    // Opening for both reading and writing keeps the existing contents; output mode alone would
    // truncate the file, leaving nothing around the damaged range.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(offset);
    f << std::string(length, '\xAB');
}

// A real store holding enough keys to spread over several pages, closed (and so checkpointed).
void MakeStore(const std::string& path) {
    auto store = SettingsStore::Open(path);
    ASSERT_NE(store, nullptr);
    // Declared after the store, so it is destroyed first, while the store is still open. One
    // transaction also groups the 200 writes into a single commit.
    SettingsStore::Transaction t(*store);
    for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
    t.Commit();
}

struct Damage {
    std::string name;
    std::function<void(const std::string& path)> make;
    bool shmKept;  // SQLite rebuilds the -shm index of a file it has opened
};

const std::vector<Damage> kDamages = {
    {"garbage bytes",
     [](const std::string& path) {
         FileSystem::WriteFile(path, "this is not a database, just some bytes that a bad sector left behind.....");
     },
     true},
    {"database header, garbage after it",
     [](const std::string& path) {
         MakeStore(path);
         // Leaves the 16-byte format string that opens an SQLite file and ruins the rest of the
         // 100-byte header (16 + 84 = 100), so the file still looks like a database at first
         // glance.
         Scribble(path, 16, 84);
     },
     false},
    {"a damaged table page",
     [](const std::string& path) {
         MakeStore(path);
         // With 4096-byte pages this covers bytes 4104 to 8103, all within the second page. The
         // first page, with the header and schema, stays whole, so the damage lies beyond what a
         // header check reads.
         Scribble(path, 4096 + 8, 4000);
     },
     false},
};

}  // namespace

TEST(CorruptFile, IsMovedAsideWithItsCompanionsAndAFreshStoreStarts) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        TempFolder dir;
        const std::string path = dir.File("settings.db");
        d.make(path);
        // The companions are written after make, because MakeStore runs a real store at this path,
        // which uses files of the same names itself.
        FileSystem::WriteFile(path + "-wal", "old wal");
        FileSystem::WriteFile(path + "-shm", "old shm");
        std::string before = ReadAll(path);

        Log::SetCapture(true);
        Log::ClearCaptured();
        auto store = SettingsStore::Open(path);
        // Capture ends before the first fatal assertion, so an early return cannot leave it on for
        // later tests. The text captured so far is still read below.
        Log::SetCapture(false);
        ASSERT_NE(store, nullptr);
        EXPECT_NE(Log::Captured().find("moved aside"), std::string::npos) << Log::Captured();

        // The damaged file keeps its bytes under the new name, its companions beside it.
        std::string moved;
        for (const std::string& name : dir.Names()) {
            // The prefix is 20 characters long, so the search from position 20 accepts only digits
            // after it. That skips the moved -wal and -shm files, whose names contain letters.
            if (name.rfind("settings.db.corrupt-", 0) == 0 && name.find_first_not_of("0123456789", 20) == std::string::npos) {
                moved = name;
            }
        }
        ASSERT_FALSE(moved.empty()) << ::testing::PrintToString(dir.Names());
        // A name with nothing after the prefix would pass the digit test above, so a suffix is
        // required separately.
        EXPECT_GT(moved.size(), std::string("settings.db.corrupt-").size());
        EXPECT_EQ(ReadAll(dir.File(moved)), before);
        EXPECT_EQ(ReadAll(dir.File(moved + "-wal")), "old wal");
        EXPECT_TRUE(FileSystem::Exists(dir.File(moved + "-shm")));
        if (d.shmKept) {
            EXPECT_EQ(ReadAll(dir.File(moved + "-shm")), "old shm");
        }

        // The fresh store is empty and works, and it is a real file at the original path.
        EXPECT_FALSE(store->HasKey("key1"));
        EXPECT_TRUE(store->SetInt("hearts", 3));
        // Closes the store before another connection reads the file, so the row is seen from
        // outside the store that wrote it.
        store.reset();
        EXPECT_EQ(RawDb(path).Query("SELECT key, value FROM prefs"), std::vector<std::string>{"hearts|3"});
    }
}

TEST(CorruptFile, AnEmptyFileIsANewStoreNotADamagedOne) {
    TempFolder dir;
    const std::string path = dir.File("settings.db");
    FileSystem::WriteFile(path, "");
    auto store = SettingsStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->SetBool("sound", true));
    for (const std::string& name : dir.Names()) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

TEST(CorruptFile, DamageTwiceInARowKeepsBothCopies) {
    TempFolder dir;
    const std::string path = dir.File("settings.db");
    for (const char* bytes : {"first bad file", "second bad file"}) {
        FileSystem::WriteFile(path, bytes);
        // The returned store is a temporary that closes at the end of this statement, so the next
        // round can overwrite the fresh database with the second set of bad bytes.
        ASSERT_NE(SettingsStore::Open(path), nullptr);
    }
    std::vector<std::string> kept;
    for (const std::string& name : dir.Names()) {
        if (name.find(".corrupt-") != std::string::npos) kept.push_back(ReadAll(dir.File(name)));
    }
    // Sorting by content keeps the check independent of which copy received which name.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad file", "second bad file"}));
}

TEST(CorruptFile, ADatabaseWithoutThePrefsTableGetsOneAndSaysSo) {
    TempFolder dir;
    const std::string path = dir.File("settings.db");
    FileSystem::WriteFile(path, "");
    // SQLite treats a zero-length file as a new database, so this produces a valid one that simply
    // has no prefs table. The temporary connection is gone before the store opens.
    RawDb(path).Exec("CREATE TABLE other(x); INSERT INTO other VALUES(1)");
    Log::SetCapture(true);
    Log::ClearCaptured();
    auto store = SettingsStore::Open(path);
    const std::string log = Log::Captured();
    Log::SetCapture(false);
    ASSERT_NE(store, nullptr);
    // Compares the whole log and not a part of it, so any additional line fails too.
    EXPECT_EQ(log, "[warning] storage: " + path + " is a database without a prefs table: starting an empty one in it\n");
    EXPECT_TRUE(store->SetInt("hearts", 3));
    EXPECT_EQ(RawDb(path).Query("SELECT x FROM other"), std::vector<std::string>{"1"});  // the rest is left alone

    // A brand-new file is made silently.
    Log::SetCapture(true);
    Log::ClearCaptured();
    EXPECT_NE(SettingsStore::Open(dir.File("fresh.db")), nullptr);
    EXPECT_EQ(Log::Captured(), "");
    Log::SetCapture(false);
}

// A store with one damaged page keeps, in its fresh start, every row the other pages still hold,
// each with its value and type; the damaged copy stays aside untouched.
TEST(CorruptFile, WhatTheDamagedStoreStillHoldsIsSalvagedIntoTheFreshOne) {
    TempFolder dir;
    const std::string path = dir.File("settings.db");
    constexpr int kKeys = 400;
    {
        auto store = SettingsStore::Open(path);
        ASSERT_NE(store, nullptr);
        SettingsStore::Transaction t(*store);
        for (int i = 0; i < kKeys; ++i) {
            const std::string key = "key" + std::to_string(i);
            if (i % 3 == 0) store->SetInt(key, i);
            else if (i % 3 == 1) store->SetBool(key, true);
            else store->SetString(key, std::string(60, static_cast<char>('a' + i % 26)));
        }
        t.Commit();
    }
    // The table's rows in rowid order: a page in the middle of the file holds some of them.
    const long pages = static_cast<long>(ReadAll(path).size() / 4096);
    ASSERT_GT(pages, 6);
    std::vector<std::string> pageOf = RawDb(path).Query("SELECT pageno FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf'");
    ASSERT_GT(pageOf.size(), 3u);
    const long damaged = std::stol(pageOf[pageOf.size() / 2]);
    Scribble(path, (damaged - 1) * 4096 + 8, 2000);
    const std::string before = ReadAll(path);

    auto store = SettingsStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->WasSalvaged());
    int kept = 0;
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "key" + std::to_string(i);
        if (!store->HasKey(key)) continue;
        ++kept;
        if (i % 3 == 0) EXPECT_EQ(store->GetInt(key, -1), i) << key;
        else if (i % 3 == 1) EXPECT_TRUE(store->GetBool(key, false)) << key;
        else EXPECT_EQ(store->GetString(key, ""), std::string(60, static_cast<char>('a' + i % 26))) << key;
    }
    // One leaf page of many is lost, the rest kept.
    EXPECT_LT(kept, kKeys);
    EXPECT_GT(kept, kKeys - kKeys / static_cast<int>(pageOf.size()) - 10);
    for (const std::string& name : dir.Names()) {
        if (name.find(".corrupt-") != std::string::npos && name.find('-', name.find(".corrupt-") + 9) == std::string::npos) {
            EXPECT_EQ(ReadAll(dir.File(name)), before);
        }
    }
    // A fresh store that never was damaged says so too.
    EXPECT_FALSE(SettingsStore::Open(dir.File("other.db"))->WasSalvaged());
}
