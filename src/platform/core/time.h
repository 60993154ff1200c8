// The game clock: frame time, the fixed step and the time scale.
#pragma once

namespace platform {

struct Time {
    float fixedDeltaTime = 0.02f;   // seconds per fixed step, an engine setting
    float timeScale = 1.0f;         // multiplies the game clock; 0 stops fixed steps
    int maxFixedStepsPerFrame = 5;  // a stall drops time instead of spiralling

    // Read-only to game code; set by the world's loop.
    float deltaTime = 0;          // scaled seconds of the current frame
    float unscaledDeltaTime = 0;  // real seconds of the current frame
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // real seconds since start
    long frameCount = 0;
    long fixedStepCount = 0;
    float accumulator = 0;           // scaled time not yet consumed by fixed steps
    double fixedStepCpuSeconds = 0;  // wall-clock time spent in fixed steps, for the frame bench
};

}  // namespace platform
