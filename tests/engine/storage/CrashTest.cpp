// A writer process killed (SIGKILL) at random moments: whatever it acknowledged must be on disk,
// no transaction may be half there, and the file must stay sound.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "StorageTestUtil.h"
#include "engine/storage/SettingsStore.h"

using Engine::SettingsStore;
using StorageTest::RawDb;

namespace {

constexpr int kRounds = 60;
constexpr int kMaxAcks = 12;  // acknowledgements read before the kill, 1..kMaxAcks

enum Kind : int32_t { kSingle = 1, kTransaction = 2 };

struct Ack {
    int32_t kind;
    int32_t n;
};

void SendAck(int fd, Kind kind, int n) {
    Ack ack{kind, n};
    if (::write(fd, &ack, sizeof ack) != sizeof ack) ::_exit(5);  // one write below PIPE_BUF: atomic
}

// The child: writes 1, 2, 3... from where the last writer stopped, forever, acknowledging each
// write once the store says it is durable. Transactions set a, b and c to the same n, with a
// nested level that commits and one that rolls back.
[[noreturn]] void RunWriter(const std::string& path, int fd, uint32_t seed) {
    auto store = SettingsStore::Open(path);
    if (!store) ::_exit(2);
    std::mt19937 rng(seed);
    int n = std::max(store->GetInt("counter", 0), store->GetInt("a", 0));
    for (;;) {
        ++n;
        if (rng() % 2 == 0) {
            if (!store->SetInt("counter", n)) ::_exit(3);
            SendAck(fd, kSingle, n);
            continue;
        }
        SettingsStore::Transaction outer(*store);
        store->SetInt("a", n);
        {
            SettingsStore::Transaction inner(*store);
            store->SetString("b", std::to_string(n));
            inner.Commit();
        }
        {
            SettingsStore::Transaction dropped(*store);
            store->SetInt("a", -n);
            store->SetInt("c", -n);
        }
        store->SetInt("c", n);
        store->AfterCommit([&] { SendAck(fd, kTransaction, n); });
        if (!outer.Commit()) ::_exit(4);
    }
}

bool ReadAck(int fd, Ack& ack) {
    char* p = reinterpret_cast<char*>(&ack);
    size_t done = 0;
    while (done < sizeof ack) {
        ssize_t got = ::read(fd, p + done, sizeof ack - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

TEST(Crash, AKilledWriterLosesNothingAcknowledgedAndNoTransactionIsHalfThere) {
    TempFolder dir;
    const std::string path = dir.File("settings.db");
    std::mt19937 rng(20240611);
    int lastSingle = 0, lastTransaction = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const auto childSeed = static_cast<uint32_t>(rng());
        const int acks = 1 + static_cast<int>(rng() % kMaxAcks);
        std::fflush(nullptr);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunWriter(path, fds[1], childSeed);
        }
        ::close(fds[1]);
        bool childAlive = true;
        for (int i = 0; i < acks && childAlive; ++i) {
            Ack ack{};
            childAlive = ReadAck(fds[0], ack);
            if (!childAlive) break;
            if (ack.kind == kSingle) lastSingle = ack.n;
            else lastTransaction = ack.n;
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ::close(fds[0]);
        ASSERT_TRUE(childAlive) << "the writer stopped on its own, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        // Checked by another connection first, before the store could move a damaged file aside.
        {
            RawDb raw(path);
            ASSERT_EQ(raw.Query("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        }
        auto store = SettingsStore::Open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_GE(store->GetInt("counter", 0), lastSingle);
        const int a = store->GetInt("a", 0);
        EXPECT_GE(a, lastTransaction);
        EXPECT_EQ(store->GetString("b", "0"), std::to_string(a));
        EXPECT_EQ(store->GetInt("c", 0), a);
        if (HasFailure()) break;
    }
    if (HasFailure()) return;
    for (const std::string& name : dir.Names()) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    EXPECT_GT(lastSingle + lastTransaction, kRounds);  // the writers really ran
}
