/*
 * Runs the bot from option checks to report: it rejects bad options with status 2, brings the hub
 * up, then plays levels in ascending order until one is not won. An attempt starts and ends in the
 * hub, because spending, shopping and the map are all clicked there. Progress lines and errors go
 * to stderr, which leaves stdout to the result table.
 */
#include "autoplay/autoplay.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "autoplay/hub_visit.h"
#include "autoplay/level_run.h"
#include "autoplay/report.h"
#include "autoplay/shopping_list.h"
#include "level/map_info.h"
#include "platform/core/world.h"
#include "progress/game.h"

namespace autoplay {

namespace {

constexpr int kMaxAttempts = 3;

int fail(const std::string& message, int status = 1) {
    std::cerr << "ironpaw autoplay: " << message << "\n";
    return status;
}

// An empty slot comes back from wornPiece under the default piece's name; it is stored as "" here,
// which is how LevelRow marks a bare slot.
std::map<std::string, std::string> gearWorn() {
    std::map<std::string, std::string> gear;
    for (const std::string& type : kSlotOrder) {
        const std::string name = wornPiece(type);
        gear[type] = name == BearStuff::defStuff.name ? "" : name;
    }
    return gear;
}

struct Run {
    Hand& hand;
    Strategy strategy;
    Report& report;
    // Starts when Run is built, after the hub is up, so wallSeconds leaves out that wait, while
    // gameSeconds counts its frames too.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    double elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }

    // One level, replayed on a loss up to the limit; false when the run must stop.
    bool playLevelRow(int n) {
        // The row joins the report only after the loop, so a level cut short by stop() leaves no
        // row, just the reason in stoppedBy. A level lost on all three attempts does get its row,
        // and stoppedBy stays empty.
        LevelRow row;
        row.level = n;
        for (int attempt = 1; attempt <= kMaxAttempts && !row.won; ++attempt) {
            std::cerr << "autoplay: level " << n << ", attempt " << attempt << " ("
                      << static_cast<long>(hand.playedSeconds()) << " s of play, "
                      << static_cast<long>(elapsed() * 1000) << " ms)\n";
            // Inside the loop, so that what a lost attempt earned can be spent before the next
            // one.
            spendSkillPoints(hand);
            if (std::string failed = goShopping(hand, strategy); !failed.empty())
                return stop("in the hub, \"" + failed + "\" did not take the click");
            row.gear = gearWorn();
            if (!startLevel(hand, n))
                return stop("level " + std::to_string(n) + " did not start from the map");
            // Without level info both times stay 0 in the row.
            if (const MapInfo* info = Game::levelInfo.get()) {
                row.goldTime = info->goldTime;
                row.silverTime = info->silverTime;
            }
            LevelOutcome outcome = playLevel(hand);
            if (!outcome.ended)
                return stop("level " + std::to_string(n) +
                            " did not end (a stuck fight or a button that did not take)");
            row.attempts = attempt;
            row.won = outcome.won;
            row.stars = outcome.stars;
            row.time = outcome.time;
            // Coins and experience add up over the attempts, while the fields around them are
            // overwritten: a loss with 10 coins and then a win with 30 gives 40 coins but the
            // win's time and stars.
            row.coinsEarned += outcome.coins;
            row.expEarned += outcome.exp;
            row.healthLeft = outcome.healthLeft;
            row.actions = outcome.actions;
            if (!leaveLevel(hand) || !waitForHub(hand))
                return stop("the end screen of level " + std::to_string(n) + " did not lead back to the hub");
        }
        row.coinsHeld = Game::coins;
        row.bearLevel = Game::level;
        report.rows.push_back(row);
        return row.won;
    }

    bool stop(const std::string& why) {
        report.stoppedBy = why;
        return false;
    }
};

}  // namespace

int run(platform::Engine& engine, const platform::Options& options) {
    std::optional<Strategy> strategy = strategyNamed(options.strategy);
    if (!strategy)
        return fail("--strategy must be one of " + strategyNames() + ", not \"" + options.strategy + "\"", 2);
    // A longer frame than the world's most fixed steps a frame would lose game time.
    const platform::Time& clock = engine.world().time();
    // With fixed steps of 0.02 s and at most 5 a frame, for example, the limit would be 0.1 s. The
    // small slack in the test lets a frame time equal to the limit pass despite rounding.
    const double longestFrame = static_cast<double>(clock.fixedDeltaTime) * clock.maxFixedStepsPerFrame;
    if (options.frameTime > longestFrame + 1e-6) {
        char said[96];
        std::snprintf(said, sizeof said, "--frame-time: the bot plays frames of at most %g s", longestFrame);
        return fail(said, 2);
    }
    engine.world().setDrawn(false);  // nobody watches the bot: nothing is drawn
    Hand hand(engine, static_cast<float>(options.frameTime));
    if (!waitForHub(hand)) return fail("the hub did not come up");

    const int furthest = Game::getLevelMax();
    Report report;
    report.seed = options.seed;
    report.strategy = strategyName(*strategy);
    // Zero means the option was not given.
    report.firstLevel = options.firstLevel ? options.firstLevel : furthest;
    report.lastLevel = options.lastLevel ? options.lastLevel : Game::levelsCount;
    if (report.lastLevel > Game::levelsCount)
        return fail("--levels: the game has levels 1 to " + std::to_string(Game::levelsCount), 2);
    // Only the first level must be open already, since each later one is reached by winning the
    // level before it.
    if (report.firstLevel > furthest)
        return fail("level " + std::to_string(report.firstLevel) + " is not open in this save (levels 1 to " +
                        std::to_string(furthest) + " are)",
                    2);

    Run play{hand, *strategy, report};
    // The condition does the work, so the body is empty.
    for (int n = report.firstLevel; n <= report.lastLevel && play.playLevelRow(n); ++n) {
    }
    report.gameSeconds = hand.playedSeconds();
    report.wallSeconds = play.elapsed();

    std::cout << report.table();
    if (options.report) {
        std::ofstream out(*options.report, std::ios::binary | std::ios::trunc);
        out << report.toJson().dump(2) << "\n";
        // A file that would not open leaves the stream failed, so this test covers that too; the
        // table is already printed by then.
        if (!out) return fail("cannot write the report " + *options.report);
    }
    return report.allWon() ? 0 : 1;
}

}  // namespace autoplay
