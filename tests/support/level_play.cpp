/*
 * Plays the game through DriverClient commands and reads progress back from the state it reports.
 * Waits on a condition go through stepUntil, which checks the condition before each step. For a
 * whole fight, presetPrefs comes before the game starts, enterSelectedLevel brings it into play,
 * and hitUntilTheLevelEnds then alternates waiting for a turn with one click.
 */
#include "support/level_play.h"

#include <gtest/gtest.h>

namespace testing_support {

bool stepUntil(DriverClient& game, const std::function<bool()>& done, double seconds, double every) {
    for (double t = 0; t < seconds; t += every) {
        if (done()) return true;
        game.step(every);
    }
    // The last step may have met the condition, so it is checked once more before failing.
    if (done()) return true;
    ADD_FAILURE() << "not reached within " << seconds << " s";
    return false;
}

bool hasScene(DriverClient& game, const std::string& name) {
    Json scenes = game.ok({{"cmd", "scenes"}})["value"];
    for (const auto& s : scenes)
        if (s == name) return true;
    return false;
}

void presetPrefs(const std::filesystem::path& dataDir, const std::vector<std::pair<std::string, int>>& ints,
                 const std::vector<std::pair<std::string, std::string>>& strings) {
    // A failed assertion returns from this function at once and leaves the later keys unwritten.
    for (const auto& [key, value] : ints) {
        RunResult r = runBinary({"prefs", "set", key, std::to_string(value), "--data-dir", dataDir.string()});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    for (const auto& [key, value] : strings) {
        RunResult r = runBinary({"prefs", "set", key, value, "--string", "--data-dir", dataDir.string()});
        ASSERT_EQ(r.status, 0) << r.err;
    }
}

void enterSelectedLevel(DriverClient& game) {
    stepUntil(game, [&] { return hasScene(game, "Hub") && hasScene(game, "Loading"); });
    game.step(2);
    ASSERT_EQ(game.ok({{"cmd", "click"}, {"path", "HubCanvas/Play"}})["hit"], "HubCanvas/Play");
    game.step(0.6);
    ASSERT_EQ(game.ok({{"cmd", "click"}, {"path", "MapCanvas/Wrap/Play"}})["hit"], "MapCanvas/Wrap/Play");
    stepUntil(game, [&] { return levelPlaying(game); });
}

bool levelPlaying(DriverClient& game) {
    return game.state()["game"]["levelPlaying"] == true;
}

bool waitForBearsTurn(DriverClient& game, double seconds) {
    bool ended = false;
    bool turn = stepUntil(
        game,
        [&] {
            Json s = game.state();
            // Returning true stops the wait without a test failure; `ended` then turns the result
            // into false.
            if (s["game"]["levelPlaying"] != true) return ended = true;
            const Json& p = s["player"];
            if (p["isFight"] != true || p["fIsActive"] == true || p["feIsHit"] == true) return false;
            return game.get("GameCanvas/FightPanel")["blocks"] == true;
        },
        seconds, 0.05);
    return turn && !ended;
}

Json hitUntilTheLevelEnds(DriverClient& game, double seconds) {
    // The time limit applies to each wait for a turn, not to the whole fight.
    for (int turns = 0; turns < 400 && waitForBearsTurn(game, seconds); ++turns)
        game.ok({{"cmd", "click"}, {"path", "GameCanvas/FightPanel/btnFight1"}});
    return game.state();
}

}  // namespace testing_support
