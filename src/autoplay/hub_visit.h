// The bot in the hub, clicking what a player clicks: skill points spent in the skills menu, pieces
// bought and worn in the equipment menu, the level picked on the map and started.
#pragma once

#include <string>

#include "autoplay/hand.h"
#include "autoplay/strategy.h"

namespace autoplay {

// The name of the piece worn in slot `type` ("empty" for none).
std::string wornPiece(const std::string& type);

// Waits for the hub to stand ready (loaded, the loading screen gone); false when it does not.
bool waitForHub(Hand& hand);
// Spends every skill point on the open skills, the lowest first.
void spendSkillPoints(Hand& hand);
// Buys and wears what the strategy chooses. Returns what was clicked that did not take, if anything.
std::string goShopping(Hand& hand, Strategy strategy);
// Opens the map, selects level `n` and plays it; true once the level runs.
bool startLevel(Hand& hand, int n);

}  // namespace autoplay
