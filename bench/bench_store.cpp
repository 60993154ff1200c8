// Settings-store costs: one durable write and the two typed reads, on a SqliteStore in a temp folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/store/sqlite_store.h"

namespace {

// A store in a fresh temp folder, removed with the folder when the bench ends.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ironpaw-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        store_ = platform::SqliteStore::open(dir_);
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    platform::SqliteStore& operator*() { return *store_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<platform::SqliteStore> store_;
};

void BM_StoreSetInt(benchmark::State& state) {
    BenchStore store;
    const std::string key = "Coins";
    int value = 0;
    for (auto _ : state) (*store).setInt(key, ++value);
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreGetInt(benchmark::State& state) {
    BenchStore store;
    const std::string key = "Coins";
    (*store).setInt(key, 100);
    for (auto _ : state) benchmark::DoNotOptimize((*store).getInt(key, 0));
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreGetString(benchmark::State& state) {
    BenchStore store;
    const std::string key = "EStuffweapon";
    const std::string none;
    (*store).setString(key, "Axe");
    for (auto _ : state) benchmark::DoNotOptimize((*store).getString(key, none));
}
BENCHMARK(BM_StoreGetString);

}  // namespace

BENCHMARK_MAIN();
