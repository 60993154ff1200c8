// `ironpaw autoplay` from a fresh save: a short stretch of the game played by the bot through the
// real interface, its report, its determinism, and its command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/driver_client.h"

using testing_support::Json;
using testing_support::runBinary;
using testing_support::TempDir;

namespace {

// Reads the whole file unformatted, whitespace included, before parsing. A file that can't be
// opened gives the parser an empty string.
Json readReport(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// The report without its "speed" section, which is the one part that depends on the machine.
std::string withoutSpeed(Json report) {
    // The report arrives by value, so the caller's copy keeps its speed section and can still be
    // checked afterwards.
    report.erase("speed");
    return report.dump();
}

TEST(AutoplayE2E, TheDefaultStrategyWinsTheFirstTwoLevelsFromAFreshSaveTheSameWayEveryTime) {
    TempDir out, home;
    // The player's own save is never touched: the bot plays a fresh one of its own.
    setenv("IRONPAW_DATA_DIR", (home.path() / "save").c_str(), 1);
    // The child process inherits the variable set above. The save folder it names is not created
    // here, so finding it later would mean the bot had used the player's data folder.
    auto first = runBinary(
        {"autoplay", "--levels", "1-2", "--seed", "7", "--report", (out.path() / "a.json").string()});
    auto again = runBinary(
        {"autoplay", "--levels", "1-2", "--seed", "7", "--report", (out.path() / "b.json").string()});
    // Cleared before the first ASSERT, which returns from the test on failure and would otherwise
    // leave the variable set for later tests in this process.
    unsetenv("IRONPAW_DATA_DIR");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_FALSE(std::filesystem::exists(home.path() / "save"));

    Json report = readReport(out.path() / "a.json");
    EXPECT_EQ(report["result"], "won");
    EXPECT_EQ(report["strategy"], "default");
    // Must hold before the loop, which reads rows 0 and 1.
    ASSERT_EQ(report["rows"].size(), 2u) << report.dump(2);
    int coins = 0;
    for (int i = 0; i < 2; ++i) {
        const Json& row = report["rows"][i];
        EXPECT_EQ(row["level"], i + 1);
        EXPECT_EQ(row["won"], true);
        EXPECT_GE(row["stars"], 1);
        EXPECT_LE(row["attempts"], 3);
        EXPECT_GT(row["time"], 0);
        EXPECT_GT(row["coinsEarned"], 0);
        coins += row["coinsEarned"].get<int>();
        // A running total: if level 1 earned 30 and level 2 earned 45, the rows must hold 30 and
        // then 75. That also requires a start from zero coins.
        EXPECT_EQ(row["coinsHeld"], coins) << "nothing costs less than the first two levels pay";
    }
    EXPECT_GT(report["speed"]["ratio"], 1) << report["speed"];
    // The results table goes to standard output and the progress lines to standard error.
    EXPECT_NE(first.out.find("level  attempts"), std::string::npos) << first.out;
    EXPECT_NE(first.err.find("autoplay: level 2, attempt 1"), std::string::npos) << first.err;

    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(withoutSpeed(readReport(out.path() / "b.json")), withoutSpeed(report));
}

TEST(AutoplayE2E, PlaysOnFromTheSaveInTheDataFolderAndWritesItsProgressThere) {
    TempDir data;
    auto one = runBinary({"autoplay", "--levels", "1", "--data-dir", data.path().string()});
    ASSERT_EQ(one.status, 0) << one.err;
    auto max = runBinary({"prefs", "get", "LevelMax", "--data-dir", data.path().string()});
    // Winning level 1 opens level 2, and a separate process reads that back from the folder.
    EXPECT_EQ(max.out, "2\n");
    // Depends on the first run's saved progress, as a fresh save has only level 1 open.
    auto next = runBinary({"autoplay", "--levels", "2", "--data-dir", data.path().string()});
    EXPECT_EQ(next.status, 0) << next.err;
    // The leading newline ties the match to the start of a row: level 2, one attempt, won,
    // right-aligned under the level and attempts headings.
    EXPECT_NE(next.out.find("\n    2         1  won"), std::string::npos) << next.out;
}

// A slow phone's 30 frames a second: after a fight the bear runs on from beside its next point in
// whatever heading it faced its last enemy, and every level must still come to its end.
TEST(AutoplayE2E, TheWholeGameIsWonAtThirtyFramesASecond) {
    TempDir out;
    auto run = runBinary({"autoplay", "--frame-time", "0.0333333", "--seed", "1", "--report",
                          (out.path() / "slow.json").string()});
    ASSERT_TRUE(std::filesystem::exists(out.path() / "slow.json")) << run.err;
    Json report = readReport(out.path() / "slow.json");
    EXPECT_FALSE(report.contains("stoppedBy")) << report["stoppedBy"];
    EXPECT_EQ(report["result"], "won") << run.out;
    EXPECT_EQ(report["rows"].size(), 16u) << run.out;
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(AutoplayE2E, BadArgumentsAreOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    const Case cases[] = {
        {{"autoplay", "--strategy", "reckless"},
         "--strategy must be one of default, frugal, not \"reckless\""},
        {{"autoplay", "--levels", "5-3"}, "--levels needs levels such as 1-16 or 3"},
        {{"autoplay", "--levels", "x"}, "--levels needs levels such as 1-16 or 3"},
        {{"autoplay", "--levels", "3"}, "level 3 is not open in this save (levels 1 to 1 are)"},
        {{"autoplay", "--levels", "1-17"}, "the game has levels 1 to 16"},
        {{"autoplay", "--frame-time", "0.2"}, "--frame-time: the bot plays frames of at most 0.1 s"},
        {{"--levels", "1-2"}, "unknown option"},
    };
    for (const Case& c : cases) {
        auto r = runBinary(c.args);
        EXPECT_EQ(r.status, 2) << c.args.back() << ": " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
