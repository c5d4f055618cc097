/*
 * Runs nested transactions on a settings store and checks each outcome from two sides: what the
 * store reads back, and what a second SQLite connection finds in the same file. The fixture opens
 * a new store in a temporary folder before a test starts, and callbacks passed to AfterCommit
 * leave their traces in a shared list of strings. Together the tests pin down one rule: an inner
 * commit only joins the level around it, and the outermost commit decides whether data reaches the
 * file and callbacks run.
 */
#include <gtest/gtest.h>

#include "StorageTestUtil.h"
#include "engine/log/Log.h"
#include "engine/storage/SettingsStore.h"

using Engine::Log;
using Engine::SettingsStore;
using StorageTest::RawDb;
using StorageTest::Row;

namespace {

class TransactionTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the store
    // without a null check.
    void SetUp() override {
        store = SettingsStore::Open(path);
        ASSERT_NE(store, nullptr);
    }
    // What another connection sees: only what has been committed.
    std::vector<std::string> OnDisk() {
        std::vector<std::string> out;
        // A new connection is opened for each call, so no earlier read can hold on to old data.
        // Rows come sorted by key, which is why the expected lists are alphabetical and not in the
        // order of writing.
        for (const Row& r : RawDb(path).Rows()) out.push_back(r.key + "=" + r.value);
        return out;
    }

    // Declaration order matters: path is built from dir, and because members are destroyed in
    // reverse, the store closes its file before the folder object goes.
    TempFolder dir;
    std::string path = dir.File("settings.db");
    std::unique_ptr<SettingsStore> store;
    std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(TransactionTest, NestedCommitsLandTogetherAtTheOutermostCommit) {
    store->SetInt("hearts", 1);
    ASSERT_TRUE(store->BeginTransaction());
    store->SetInt("hearts", 2);
    ASSERT_TRUE(store->BeginTransaction());
    store->SetInt("level", 5);
    EXPECT_EQ(store->TransactionDepth(), 2);
    // This commit takes the depth from 2 to 1 and writes nothing to the file, so the other
    // connection still finds the old hearts=1 below.
    EXPECT_TRUE(store->Commit());
    EXPECT_TRUE(store->InTransaction());
    // The store reads its own writes; nobody else sees any of them yet.
    EXPECT_EQ(store->GetInt("hearts", 0), 2);
    EXPECT_EQ(store->GetInt("level", 0), 5);
    EXPECT_EQ(OnDisk(), Strings{"hearts=1"});
    EXPECT_TRUE(store->Commit());
    EXPECT_FALSE(store->InTransaction());
    // The extra parentheses stop the macro from splitting the braced list at its comma.
    EXPECT_EQ(OnDisk(), (Strings{"hearts=2", "level=5"}));
}

TEST_F(TransactionTest, OutermostRollbackDropsEverything) {
    store->SetInt("hearts", 1);
    store->BeginTransaction();
    store->SetInt("hearts", 2);
    store->DeleteKey("hearts");
    store->BeginTransaction();
    store->SetString("name", "x");
    // The inner commit succeeds but gives no protection: name still belongs to the outer level and
    // goes with the rollback that follows.
    store->Commit();
    store->Rollback();
    EXPECT_FALSE(store->InTransaction());
    EXPECT_EQ(store->GetInt("hearts", 0), 1);
    EXPECT_FALSE(store->HasKey("name"));
    EXPECT_EQ(OnDisk(), Strings{"hearts=1"});
}

TEST_F(TransactionTest, InnerRollbackDropsOnlyItsOwnLevel) {
    store->BeginTransaction();
    store->SetInt("a", 1);
    store->AfterCommit([&] { events.push_back("outer"); });
    store->BeginTransaction();
    store->SetInt("a", 2);
    store->SetInt("b", 2);
    store->AfterCommit([&] { events.push_back("inner"); });
    // Undoes a=2, b=2 and the inner callback, and leaves the outer level open with a=1, so c can
    // still be written and committed.
    store->Rollback();
    EXPECT_EQ(store->GetInt("a", 0), 1);
    store->SetInt("c", 3);
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(OnDisk(), (Strings{"a=1", "c=3"}));
    EXPECT_EQ(events, Strings{"outer"});
}

TEST_F(TransactionTest, AfterCommitRunsOnceTheOutermostCommitIsOnDisk) {
    auto record = [&](const std::string& name) {
        // The name is captured by value because the returned lambda runs after record has
        // returned, when its reference parameter is gone.
        return [&, name] {
            // Runs outside the transaction, with the data already visible to everyone.
            events.push_back(name + (store->InTransaction() ? " in transaction" : "") + " sees " +
                             std::to_string(RawDb(path).Rows().size()) + " rows");
        };
    };
    // With no transaction open there is nothing to wait for, so the callback runs inside this
    // call.
    store->AfterCommit(record("no transaction"));
    EXPECT_EQ(events, Strings{"no transaction sees 0 rows"});

    store->BeginTransaction();
    store->SetInt("hearts", 2);
    store->AfterCommit(record("first"));
    store->BeginTransaction();
    store->SetInt("level", 3);
    store->AfterCommit(record("nested"));
    store->Commit();
    // Registered at the outer level after the nested commit, so it also shows that callbacks run
    // in the order of registration across levels.
    store->AfterCommit(record("last"));
    EXPECT_EQ(events.size(), 1u);  // nothing before the outermost commit
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(events, (Strings{"no transaction sees 0 rows", "first sees 2 rows", "nested sees 2 rows",
                               "last sees 2 rows"}));
}

TEST_F(TransactionTest, AfterCommitIsDiscardedOnRollback) {
    store->BeginTransaction();
    store->AfterCommit([&] { events.push_back("rolled back"); });
    store->Rollback();
    store->BeginTransaction();
    store->AfterCommit([&] { events.push_back("committed"); });
    store->Commit();
    EXPECT_EQ(events, Strings{"committed"});  // the rolled-back one never comes back
}

TEST_F(TransactionTest, ACallbackMayWriteAndOpenTheNextTransaction) {
    store->BeginTransaction();
    store->SetInt("hearts", 1);
    // Runs when the outer transaction is already closed, so the guard opens a new outermost one.
    // It reads 1, writes 2, and its commit runs the callback registered here before the first
    // callback has returned.
    store->AfterCommit([&] {
        SettingsStore::Transaction t(*store);
        store->SetInt("hearts", store->GetInt("hearts", 0) + 1);
        store->AfterCommit([&] { events.push_back("second"); });
        EXPECT_TRUE(t.Commit());
    });
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(events, Strings{"second"});
    EXPECT_EQ(OnDisk(), Strings{"hearts=2"});
}

TEST_F(TransactionTest, GuardRollsBackUnlessCommitted) {
    {
        SettingsStore::Transaction outer(*store);
        store->SetInt("kept", 1);
        {
            SettingsStore::Transaction inner(*store);
            store->SetInt("dropped", 1);
            store->AfterCommit([&] { events.push_back("dropped"); });
        }  // not committed: rolled back
        EXPECT_EQ(store->TransactionDepth(), 1);
        {
            SettingsStore::Transaction inner(*store);
            store->SetInt("joined", 1);
            inner.Commit();
        }
        store->AfterCommit([&] { events.push_back("kept"); });
        EXPECT_TRUE(outer.Commit());
    }
    {
        SettingsStore::Transaction forgotten(*store);
        store->SetInt("forgotten", 1);
    }
    EXPECT_FALSE(store->InTransaction());
    EXPECT_EQ(OnDisk(), (Strings{"joined=1", "kept=1"}));
    EXPECT_EQ(events, Strings{"kept"});
}

TEST_F(TransactionTest, AFailedWriteFailsTheWholeTransaction) {
    // The trigger makes SQLite refuse just the key 'bad', which gives a real write error in the
    // middle of a transaction.
    RawDb(path).Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'bad' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Log::SetCapture(true);
    // Cleared first, so that an error logged earlier cannot satisfy the search for the storage
    // message below.
    Log::ClearCaptured();
    store->BeginTransaction();
    EXPECT_TRUE(store->SetInt("good", 1));
    store->AfterCommit([&] { events.push_back("committed"); });
    store->BeginTransaction();
    EXPECT_FALSE(store->SetInt("bad", 1));
    EXPECT_FALSE(store->SetInt("later", 1));  // the transaction is failed as a whole
    // A failed commit still closes its level: the first takes the depth from 2 to 1, the second to
    // 0. Neither good=1 nor the callback survives.
    EXPECT_FALSE(store->Commit());
    EXPECT_FALSE(store->Commit());
    EXPECT_FALSE(store->InTransaction());
    EXPECT_EQ(OnDisk(), Strings{});
    EXPECT_EQ(events, Strings{});
    EXPECT_NE(Log::Captured().find("[error] storage: "), std::string::npos);
    // The next transaction starts clean.
    store->BeginTransaction();
    EXPECT_TRUE(store->SetInt("good", 2));
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(OnDisk(), Strings{"good=2"});
    Log::SetCapture(false);
}

TEST_F(TransactionTest, ClosingTheStoreInsideATransactionDropsIt) {
    store->BeginTransaction();
    store->SetInt("hearts", 1);
    store->AfterCommit([&] { events.push_back("never"); });
    // Destroying the store with a level still open must act as a rollback, without running the
    // callback.
    store.reset();
    EXPECT_EQ(OnDisk(), Strings{});
    EXPECT_EQ(events, Strings{});
    store = SettingsStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("hearts"));
}
