/*
 * Turns a run's rows into two forms, a JSON object and a fixed-width text table. Both take their
 * verdict from allWon, so they agree on won or lost. Values are rounded only on the way out, and
 * the rows keep their full precision.
 */
#include "autoplay/report.h"

#include <cmath>
#include <cstdio>

namespace autoplay {

namespace {

// Two decimals, so that the report reads the same however the doubles print.
double rounded(double value) {
    // nearbyint follows the current rounding mode, by default halves to even: 0.125 becomes 12.5,
    // then 12, and comes out as 0.12.
    return std::nearbyint(value * 100) / 100;
}

std::string gearText(const std::map<std::string, std::string>& gear) {
    std::string text;
    // The map iterates by key, so pieces come in alphabetical order of slot, not in the order the
    // shop fills them.
    for (const auto& [slot, name] : gear)
        if (!name.empty()) text += (text.empty() ? "" : " ") + name;
    return text.empty() ? "-" : text;
}

}  // namespace

bool Report::allWon() const {
    // Levels 3 to 5 need exactly 5 - 3 + 1 = 3 rows, so a run with fewer is not won even if each
    // of its rows is.
    if (!stoppedBy.empty() || rows.size() != static_cast<std::size_t>(lastLevel - firstLevel + 1))
        return false;
    for (const LevelRow& row : rows)
        if (!row.won) return false;
    return true;
}

platform::Json Report::toJson() const {
    platform::Json rowsJson = platform::Json::array();
    for (const LevelRow& r : rows) {
        platform::Json gearJson = platform::Json::object();
        // A slot with nothing worn stays in the JSON as "", while the table leaves it out.
        for (const auto& [slot, name] : r.gear) gearJson[slot] = name;
        rowsJson.push_back({{"level", r.level},
                            {"attempts", r.attempts},
                            {"won", r.won},
                            {"stars", r.stars},
                            {"time", rounded(r.time)},
                            {"goldTime", rounded(r.goldTime)},
                            {"silverTime", rounded(r.silverTime)},
                            {"coinsEarned", r.coinsEarned},
                            {"expEarned", r.expEarned},
                            {"coinsHeld", r.coinsHeld},
                            {"bearLevel", r.bearLevel},
                            {"healthLeft", rounded(r.healthLeft)},
                            {"actions", r.actions},
                            {"gear", gearJson}});
    }
    platform::Json out = {{"seed", seed},
                          {"strategy", strategy},
                          {"levels", platform::Json::array({firstLevel, lastLevel})},
                          {"result", allWon() ? "won" : "lost"},
                          {"rows", rowsJson}};
    // The key exists only for a run that stopped early, so a reader has to test for it.
    if (!stoppedBy.empty()) out["stoppedBy"] = stoppedBy;
    // 600 game seconds in 2.5 wall seconds give a ratio of 240; with no wall time the ratio is 0,
    // which avoids dividing by zero.
    out["speed"] = {{"gameSeconds", rounded(gameSeconds)},
                    {"wallSeconds", std::nearbyint(wallSeconds * 1000) / 1000},
                    {"ratio", std::nearbyint(wallSeconds > 0 ? gameSeconds / wallSeconds : 0)}};
    return out;
}

std::string Report::table() const {
    std::string out =
        "level  attempts  result  stars   time   gold silver  coins   exp   held  bear  health  gear\n";
    char line[256];
    for (const LevelRow& r : rows) {
        // The column widths here must stay in step with the header text above.
        std::snprintf(line, sizeof line,
                      "%5d  %8d  %-6s  %5d  %5.0f  %5.0f  %5.0f  %5d  %4d  %5d  %4d  %5.0f%%  %s\n", r.level,
                      r.attempts, r.won ? "won" : "lost", r.stars, r.time, r.goldTime, r.silverTime,
                      r.coinsEarned, r.expEarned, r.coinsHeld, r.bearLevel, r.healthLeft * 100,
                      gearText(r.gear).c_str());
        out += line;
    }
    std::snprintf(line, sizeof line, "%s: %.0f s of play in %.2f s (%.0fx real time)\n",
                  allWon() ? "won" : "lost", gameSeconds, wallSeconds,
                  wallSeconds > 0 ? gameSeconds / wallSeconds : 0);
    out += line;
    if (!stoppedBy.empty()) out += "stopped: " + stoppedBy + "\n";
    return out;
}

}  // namespace autoplay
