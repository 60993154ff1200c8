// The automation driver offered to the browser page: the page calls ironpaw_drive with one
// command line and gets the answer line, the same protocol as `ironpaw --drive`, while the game
// runs on in the browser's own frame loop (a "step" plays its frames at once, undrawn until the
// next frame the browser shows). The browser tests play the game through it.
#pragma once

#include "platform/app/engine.h"

namespace platform {

void offerDriverToPage(Engine& engine, const GameHooks& hooks);

}  // namespace platform

extern "C" const char* ironpaw_drive(const char* line);
