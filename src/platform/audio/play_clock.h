// A play position kept in whole microseconds.
//
// Frame times are rounded to microseconds before they are added, so frames of 0.01 s reach the
// end of a 1.0 s clip after exactly 100 frames, whatever the rounding of the float frame time.
#pragma once

#include <cmath>
#include <cstdint>

namespace platform {

struct PlayClock {
    static std::int64_t ticks(double seconds) { return std::llround(seconds * 1e6); }

    std::int64_t position = 0;  // microseconds from the start of the clip
    std::int64_t length = 0;    // microseconds

    void start(double lengthSeconds, double offsetSeconds = 0) {
        length = ticks(lengthSeconds);
        position = ticks(offsetSeconds);
    }
    // Moves on by `dt` microseconds. A looping clip wraps; otherwise reaching the end stops the
    // clock at 0 and returns false.
    bool advance(std::int64_t dt, bool loop) {
        position += dt;
        if (position < length) return true;
        if (!loop || length <= 0) {
            position = 0;
            return false;
        }
        position %= length;
        return true;
    }
    float seconds() const { return static_cast<float>(static_cast<double>(position) / 1e6); }
};

}  // namespace platform
