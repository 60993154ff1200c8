// Nothing acknowledged is lost however the game dies: a driven game writing in a loop is killed
// with SIGKILL at random moments, some within its first milliseconds on an empty data folder, and
// every write it acknowledged must then be in a store that opens cleanly. IRONPAW_KILL_RUNS sets
// the number of runs (a handful by default; `make fuzz` runs many).
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <thread>

#include "platform/store/sqlite_store.h"
#include "support/driver_client.h"

using testing_support::DriverClient;
using testing_support::Json;
using testing_support::TempDir;

namespace {

int runsWanted() {
    const char* text = std::getenv("IRONPAW_KILL_RUNS");
    int runs = text ? std::atoi(text) : 0;
    return runs > 0 ? runs : 12;
}

// What one killed run acknowledged: writes "Written<i>" = i and "Coins" = i for i up to `last`.
struct KilledRun {
    int last = -1;
};

KilledRun writeUntilKilled(const std::filesystem::path& dataDir, std::chrono::microseconds killAfter) {
    DriverClient game({"--data-dir", dataDir.string()});
    std::thread killer([&] {
        std::this_thread::sleep_for(killAfter);
        kill(game.pid(), SIGKILL);
    });
    KilledRun run;
    for (int i = 0;; ++i) {
        auto written =
            game.sendUnlessGone({{"cmd", "set_pref"}, {"key", "Written" + std::to_string(i)}, {"int", i}});
        if (!written || (*written)["ok"] != true) break;
        auto coins = game.sendUnlessGone({{"cmd", "set_pref"}, {"key", "Coins"}, {"int", i}});
        if (!coins || (*coins)["ok"] != true) break;
        run.last = i;
    }
    killer.join();
    return run;
}

TEST(DurabilityE2E, AGameKilledAtAnyMomentKeepsEveryWriteItAcknowledged) {
    const int runs = runsWanted();
    std::mt19937 random(20261224);
    long acknowledged = 0;
    for (int r = 0; r < runs; ++r) {
        TempDir data;
        // Every other run dies in the first milliseconds, while the store is being made.
        const bool early = r % 2 == 0;
        std::uniform_int_distribution<int> micros = early
                                                        ? std::uniform_int_distribution<int>(2'000, 10'000)
                                                        : std::uniform_int_distribution<int>(20'000, 400'000);
        const auto killAfter = std::chrono::microseconds(micros(random));
        KilledRun run = writeUntilKilled(data.path(), killAfter);
        acknowledged += 2L * (run.last + 1);

        std::ostringstream log;
        auto store = platform::SqliteStore::open(data.path(), log);
        EXPECT_EQ(log.str(), "") << "run " << r << ", killed after " << killAfter.count() << " us";
        for (int i = 0; i <= run.last; ++i)
            ASSERT_EQ(store->getInt("Written" + std::to_string(i), -1), i)
                << "run " << r << ": write " << i << " lost";
        // The last write may have landed without its answer reaching us; nothing before it may be missing.
        int coins = store->getInt("Coins", -1);
        EXPECT_TRUE(coins == run.last || coins == run.last + 1)
            << "run " << r << ": Coins " << coins << ", acknowledged " << run.last;
    }
    std::cout << "[ durability ] " << runs << " kill -9 runs, " << acknowledged
              << " acknowledged writes, 0 lost\n";
}

}  // namespace
