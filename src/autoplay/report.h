// What an autoplay run reports: one row per level played, as a table for the terminal and as JSON.
// Everything but the "speed" section follows from the seed, so one seed gives one report.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/content/fields.h"

namespace autoplay {

struct LevelRow {
    int level = 0;
    int attempts = 0;
    bool won = false;
    int stars = 0;
    double time = 0;  // of the last attempt, on the level's clock
    double goldTime = 0, silverTime = 0;
    int coinsEarned = 0, expEarned = 0;  // over every attempt
    int coinsHeld = 0;                   // after the level
    int bearLevel = 0;
    double healthLeft = 0;
    int actions = 0;                          // the bear's actions in the last attempt
    std::map<std::string, std::string> gear;  // equipment slot -> worn piece ("" for none)
};

struct Report {
    unsigned long long seed = 0;
    std::string strategy;
    int firstLevel = 0, lastLevel = 0;
    std::vector<LevelRow> rows;
    std::string stoppedBy;  // why the run stopped early, or ""
    double gameSeconds = 0, wallSeconds = 0;

    bool allWon() const;
    platform::Json toJson() const;
    // The table a person reads at the end of a run.
    std::string table() const;
};

}  // namespace autoplay
