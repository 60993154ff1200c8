// How the game plugs into the engine's program: its component types and its driver state.
#pragma once

#include "platform/app/engine.h"

platform::GameHooks gameHooks();
