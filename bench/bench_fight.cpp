// The fixed step of the busiest fight: the real game, headless, plays the level with the largest
// group to its fight against three enemies and keeps that fight going (the bear's blows do no harm
// and it cannot fall), so the steps run the bear's actions, the enemies' hits, their bars and the
// pop-ups. The time counted is the fixed step's own, in a level with all its enemies, props and
// effects.
#include <benchmark/benchmark.h>

#include "headless_game.h"
#include "level/player.h"
#include "platform/store/memory_store.h"
#include "progress/game.h"
#include "shell/loader.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60;
constexpr std::size_t kBusiest = 3;  // the largest group of any level
constexpr int kBusiestLevel = 7;     // where it stands: three farmers (tools/gen_maps.py)

bool bearsTurn() {
    return Player::isFight && !Player::fIsActive && !Player::feIsHit;
}

// Plays the selected level with a strong bear until a fight against the busiest group begins.
bool reachBusiestFight(Engine& engine) {
    for (int i = 0; i < 60 * 600; ++i) {
        engine.frame(kFrame);
        if (Player::isFight && Player::fightEnemies.size() >= kBusiest) return true;
        if (bearsTurn()) Player::fightActive(Player::ActiveType::Hit, BearStuff::defStuff);
        if (!Game::levelPlaying && Loader::currentLevel != 0 && Player::ended) return false;
    }
    return false;
}

void BusiestFightFixedStep(benchmark::State& state) {
    MemoryStore store;
    store.setInt("LevelSelected", kBusiestLevel);
    store.setInt("LevelMax", kBusiestLevel);
    const std::pair<const char*, const char*> bestGear[] = {{"weapon", "Axe"},        {"body", "IronBody"},
                                                            {"shield", "IronShield"}, {"head", "IronHat"},
                                                            {"foot", "IronFoot"},     {"ring", "RingMax2"}};
    for (const auto& [slot, piece] : bestGear) store.setString(std::string("EStuff") + slot, piece);
    setSettingsStore(&store);
    {
        HeadlessGame game;
        Engine& engine = game.engine();
        game.waitForHub();
        game.enterSelectedLevel();
        if (!reachBusiestFight(engine)) {
            state.SkipWithError("the level has no fight against three enemies");
            setSettingsStore(nullptr);
            return;
        }
        // From here the fight goes on for ever: no blow harms, and the bear cannot fall.
        Game::damageMin = Game::damageMax = 0;
        Player::maxHealth = Player::health = 1 << 30;
        // Each iteration plays frames until one fixed step has run, and counts that step's time
        // alone (the world times its fixed steps), so frames keep the clips and pop-ups going
        // as they do in play.
        Time& time = engine.world().time();
        for (auto _ : state) {
            if (bearsTurn()) Player::fightActive(Player::ActiveType::Hit, BearStuff::defStuff);
            const long steps = time.fixedStepCount;
            const double before = time.fixedStepCpuSeconds;
            while (time.fixedStepCount == steps) engine.frame(kFrame);
            state.SetIterationTime((time.fixedStepCpuSeconds - before) /
                                   static_cast<double>(time.fixedStepCount - steps));
        }
        state.counters["enemies"] = static_cast<double>(Player::fightEnemies.size());
    }
    setSettingsStore(nullptr);
}
BENCHMARK(BusiestFightFixedStep)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
