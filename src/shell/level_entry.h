// A level entered as a player enters it, for the frame bench: the hub comes up, the level is
// chosen, and the loader's own steps bring in the level with its bear, camera and HUD.
#pragma once

#include <string>

#include "platform/app/engine.h"

// For "MapK" (K a level's number): plays frames until level K runs and returns true; false for
// any other scene name.
bool enterLevelScene(platform::Engine& engine, const std::string& scene);
