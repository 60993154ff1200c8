#include "shell/game_hooks.h"

platform::GameHooks gameHooks() { return {}; }
