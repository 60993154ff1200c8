// The real game run in-process and headless, for tests and benchmarks that measure it from the
// inside: every component registered, the first scene started, frames played at 1/60 s. The
// caller owns the settings store and sets it before making one.
#pragma once

#include "platform/app/engine.h"

class HeadlessGame {
public:
    HeadlessGame();

    platform::Engine& engine() { return engine_; }
    void frames(int count);
    // Plays on until the hub is up and the launch's loading screen has gone.
    void waitForHub();
    // From the hub into the selected level, played on until the level is going.
    void enterSelectedLevel();

private:
    static platform::Options options();
    platform::Engine engine_;
};
