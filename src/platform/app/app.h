// The program: command line, then one of play, drive, prefs, check-assets or the frame bench.
#pragma once

#include "platform/app/engine.h"

namespace platform {

int runApp(int argc, char** argv, const GameHooks& hooks);

}  // namespace platform
