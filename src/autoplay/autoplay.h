// `ironpaw autoplay`: a bot plays the game from the save, headless and as fast as the machine
// goes, level after level through the hub's buttons, the map and the fight panel, and reports how
// each level went (a table on the terminal, and JSON with --report).
#pragma once

#include "platform/app/engine.h"

namespace autoplay {

// Plays the started game; the exit status is 0 when every level asked for was won.
int run(platform::Engine& engine, const platform::Options& options);

}  // namespace autoplay
