// The autoplay bot's hand on the running game: frames played at a fixed frame time, and clicks and
// touches pressed as a player presses them, through the engine's input and the interface's routing.
#pragma once

#include <functional>
#include <string>

#include "platform/app/engine.h"
#include "platform/input/input.h"

namespace autoplay {

class Hand {
public:
    // `frameTime`: seconds per frame, 1/60 as on a desktop, or longer as on a slow phone.
    Hand(platform::Engine& engine, float frameTime) : engine_(engine), frameTime_(frameTime) {}

    void frame();
    void wait(double seconds);
    // Plays frames until `done` holds; false when `seconds` of play passed first.
    bool waitUntil(const std::function<bool()>& done, double seconds);
    // A click on the interface object at `path`; true when that object's click handlers ran.
    bool click(const std::string& path);
    // A touch on the screen point where the level camera sees `o`; false when no camera sees it.
    bool tap(const platform::Object& o);
    // A key down in one frame and up in the next.
    void press(platform::Key key);

    // Seconds of play so far: frames times the frame time, at any time scale.
    double playedSeconds() const { return static_cast<double>(frames_) * frameTime_; }
    platform::Engine& engine() { return engine_; }

private:
    platform::Engine& engine_;
    float frameTime_;
    long frames_ = 0;
};

}  // namespace autoplay
