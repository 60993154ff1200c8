// Playing a level through the driver as a player does: into a level from the hub's map, waiting
// for the bear's turn, and acting on the fight panel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/driver_client.h"

namespace testing_support {

// Steps in tenths of a second until `done` holds; false (and a test failure) after `seconds`.
bool stepUntil(DriverClient& game, const std::function<bool()>& done, double seconds = 10, double every = 0.1);
bool hasScene(DriverClient& game, const std::string& name);

// Writes the settings store of a data folder before the game starts (ironpaw prefs set).
void presetPrefs(const std::filesystem::path& dataDir, const std::vector<std::pair<std::string, int>>& ints,
                 const std::vector<std::pair<std::string, std::string>>& strings = {});

// From a fresh start: waits for the hub, opens the map and plays the selected level.
void enterSelectedLevel(DriverClient& game);

// The bear's turn in a fight: the panel is up and takes clicks. False when the level ended first.
bool waitForBearsTurn(DriverClient& game, double seconds = 60);
bool levelPlaying(DriverClient& game);
// Hits the selected enemy on each of the bear's turns until the level ends; the game's state then.
Json hitUntilTheLevelEnds(DriverClient& game, double seconds = 400);

}  // namespace testing_support
