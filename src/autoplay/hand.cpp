/*
 * Turns waits, clicks, touches and key presses into engine frames. They all advance through
 * Hand::frame, the helpers by callback, so playedSeconds misses none.
 */
#include "autoplay/hand.h"

#include "platform/app/pointer_actions.h"
#include "platform/core/world.h"

namespace autoplay {

void Hand::frame() {
    engine_.frame(frameTime_);
    ++frames_;
}

void Hand::wait(double seconds) {
    // Rounds up to whole frames: 0.5 s at 0.2 s a frame plays three.
    for (double t = 0; t < seconds; t += frameTime_) frame();
}

bool Hand::waitUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += frameTime_) {
        if (done()) return true;
        frame();
    }
    // A last look, as the final frame may have met the condition.
    return done();
}

bool Hand::click(const std::string& path) {
    platform::World& world = engine_.world();
    const platform::Object* target = world.find(path);
    if (!target) return false;
    auto at = platform::clickPoint(world, *target);
    if (!at) return false;
    // The click's frames may have destroyed the target, so the pointer is only compared here, not
    // followed.
    return platform::clickAt(engine_, *at, [this] { frame(); }) == target;
}

bool Hand::tap(const platform::Object& o) {
    platform::TapPoint point = platform::tapPoint(engine_.world(), o);
    if (!point.at) return false;
    platform::touchAt(engine_, *point.at, [this] { frame(); });
    return true;
}

void Hand::press(platform::Key key) {
    platform::Input& input = engine_.input();
    input.queueKey(key, true);
    frame();
    input.queueKey(key, false);
    frame();
}

}  // namespace autoplay
