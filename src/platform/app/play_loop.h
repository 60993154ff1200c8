// The ways a started game runs: headless, in a window, under the driver, or as the frame bench.
#pragma once

#include "platform/app/engine.h"

namespace platform {

class Window;

// Without a window: a fixed number of 1/60 s frames, or in real time until a stop signal.
int runHeadless(Engine& engine);
// In the window until it closes (or for --frames N, writing --screenshot after the last).
int runWindowed(Engine& engine, Window& window);
// The automation driver on stdin/stdout; with a window, each frame is drawn and can be captured.
int runDriven(Engine& engine, Window* window, const GameHooks& hooks);
// Renders N frames after a warm-up and prints the frame-time figures.
int runFrameBench(Engine& engine, Window& window, long frames);

}  // namespace platform
