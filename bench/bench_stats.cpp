// calcStats with a full worn set, as the hub runs it on every refresh. The "allocs" counter
// reports heap allocations per call, which should stay at zero.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/store/memory_store.h"
#include "progress/game.h"

namespace {
std::size_t allocations = 0;
}

// Counting replacements of the global allocation functions. Kept out of line so that the compiler
// pairs each delete with its new rather than with the malloc and free inside them.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

void BM_CalcStatsFullSet(benchmark::State& state) {
    platform::MemoryStore store;
    platform::setSettingsStore(&store);
    const char* worn[][2] = {{"head", "IronHat"},      {"body", "IronBody"},     {"foot", "IronFoot"},
                             {"ring", "RingMax2"},     {"shield", "IronShield"}, {"weapon", "Axe"},
                             {"item1", "healthFlask"}, {"item2", "shieldFlask"}, {"item3", "manaFlask"},
                             {"item4", "bigManaFlask"}};
    for (const auto& w : worn) store.setString(std::string("EStuff") + w[0], w[1]);
    Game::loadStats();

    const std::size_t before = allocations;
    for (auto _ : state) {
        Game::calcStats();
        benchmark::DoNotOptimize(Game::shield);
        benchmark::DoNotOptimize(Game::damageMax);
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
    if (Game::shield != 160 || Game::health != 200) state.SkipWithError("wrong statistics");
    platform::setSettingsStore(nullptr);
}
BENCHMARK(BM_CalcStatsFullSet);

}  // namespace

BENCHMARK_MAIN();
