// Durable-write latency and read throughput of the settings store, on a real disk.
//   build-*/bench/bench_storage                      (median_us is one durable write)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/vfs.h>
#include <vector>

#include "engine/storage/SettingsStore.h"

using Engine::SettingsStore;

namespace {

constexpr long kTmpfsMagic = 0x01021994;

// A fresh folder on a disk that really syncs: the system temp folder unless it is tmpfs (then
// the current folder).
class BenchFolder {
public:
    BenchFolder() {
        std::filesystem::path base = std::filesystem::temp_directory_path();
        struct statfs fs {};
        if (::statfs(base.c_str(), &fs) == 0 && static_cast<long>(fs.f_type) == kTmpfsMagic) {
            base = std::filesystem::current_path();
        }
        std::string pattern = (base / "lumetta-bench-XXXXXX").string();
        _path = ::mkdtemp(pattern.data()) ? pattern : base.string();
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    [[nodiscard]] std::string File(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

void ReportLatencies(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p90_us"] = us[us.size() * 9 / 10];
    state.counters["max_us"] = us.back();
}

// One SetInt outside a transaction: an autocommit with synchronous FULL (one WAL fsync).
void BM_DurableWrite(benchmark::State& state) {
    BenchFolder dir;
    auto store = SettingsStore::Open(dir.File("settings.db"));
    std::vector<double> us;
    int n = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        store->SetInt("hearts", ++n);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    ReportLatencies(state, us);
}
BENCHMARK(BM_DurableWrite)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Ten keys in one transaction: one durable commit for all of them.
void BM_TransactionOfTenWrites(benchmark::State& state) {
    BenchFolder dir;
    auto store = SettingsStore::Open(dir.File("settings.db"));
    std::vector<double> us;
    int n = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        SettingsStore::Transaction t(*store);
        ++n;
        for (int k = 0; k < 10; ++k) store->SetInt("key" + std::to_string(k), n);
        t.Commit();
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    ReportLatencies(state, us);
}
BENCHMARK(BM_TransactionOfTenWrites)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Reads of a store holding a game's worth of keys (a few hundred), half ints, half strings.
void BM_Read(benchmark::State& state) {
    BenchFolder dir;
    auto store = SettingsStore::Open(dir.File("settings.db"));
    {
        SettingsStore::Transaction t(*store);
        for (int k = 0; k < 300; ++k) {
            if (k % 2) store->SetInt("key" + std::to_string(k), k);
            else store->SetString("key" + std::to_string(k), "value " + std::to_string(k));
        }
        t.Commit();
    }
    std::vector<std::string> keys;
    for (int k = 0; k < 300; ++k) keys.push_back("key" + std::to_string(k));
    size_t i = 0;
    for (auto _ : state) {
        const std::string& key = keys[i++ % keys.size()];
        if (i % 2) benchmark::DoNotOptimize(store->GetString(key, ""));
        else benchmark::DoNotOptimize(store->GetInt(key, 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Read);

}  // namespace
