// Every durable write notes itself for the browser build, which copies the data folder to the
// browser's storage only after a frame that noted one: a write that does not note itself would be
// lost on a reload there. Reads and writes that are not yet committed note nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "StorageTestUtil.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Persist.h"
#include "engine/storage/SettingsStore.h"

namespace FileSystem = Engine::FileSystem;
namespace Persist = Engine::Persist;
using Engine::SettingsStore;

namespace {

class PersistTest : public ::testing::Test {
protected:
    void SetUp() override { (void)Persist::Take(); }  // what earlier tests left
    TempFolder dir;
};

}  // namespace

TEST_F(PersistTest, EachKindOfFileWriteIsNotedOnce) {
    const std::string a = dir.File("a.json"), b = dir.File("b.json");
    const std::vector<std::pair<const char*, std::function<bool()>>> writes{
        {"write", [&] { return FileSystem::WriteFile(a, "1"); }},
        {"append", [&] { return FileSystem::AppendFile(a, "2\n"); }},
        {"atomic replace", [&] { return FileSystem::AtomicReplace(a, "3"); }},
        {"rename", [&] { return FileSystem::Rename(a, b); }},
        {"remove", [&] { return FileSystem::RemoveFile(b); }},
        {"folder sync", [&] { return FileSystem::SyncFolder(dir.Path()); }},
    };
    for (const auto& [what, write] : writes) {
        ASSERT_TRUE(write()) << what;
        EXPECT_TRUE(Persist::Take()) << what << " was not noted";
        EXPECT_FALSE(Persist::Take()) << what << ": a note is taken once";
    }
    ASSERT_TRUE(FileSystem::WriteFile(a, "4"));
    (void)Persist::Take();
    std::string text;
    ASSERT_TRUE(FileSystem::ReadFile(a, text));
    EXPECT_FALSE(FileSystem::Exists(b));
    EXPECT_FALSE(Persist::Take()) << "reading is no write";
}

TEST_F(PersistTest, AStoreNotesEachAutocommitWriteAndATransactionOnlyAtItsOutermostCommit) {
    auto store = SettingsStore::Open(dir.File("settings.db"));
    ASSERT_NE(store, nullptr);
    (void)Persist::Take();  // opening made the file

    store->SetInt("hearts", 1);
    EXPECT_TRUE(Persist::Take());
    store->DeleteKey("hearts");
    EXPECT_TRUE(Persist::Take());

    ASSERT_TRUE(store->BeginTransaction());
    store->SetInt("hearts", 2);
    ASSERT_TRUE(store->BeginTransaction());
    store->SetString("name", "Lumi");
    ASSERT_TRUE(store->Commit());
    EXPECT_FALSE(Persist::Take()) << "nothing is committed before the outermost commit";
    ASSERT_TRUE(store->Commit());
    EXPECT_TRUE(Persist::Take());

    ASSERT_TRUE(store->BeginTransaction());
    store->SetInt("hearts", 3);
    store->Rollback();
    EXPECT_FALSE(Persist::Take()) << "a rolled-back transaction wrote nothing";
    EXPECT_EQ(store->GetInt("hearts", 0), 2);
}

TEST_F(PersistTest, ANoteFromAWorkerThreadIsSeenByTheMainThread) {
    std::thread worker([&] { FileSystem::AtomicReplace(dir.File("0.png"), "png"); });
    worker.join();
    EXPECT_TRUE(Persist::Take());
}
