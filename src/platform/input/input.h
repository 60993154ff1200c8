// Pointer, touch and key state for the current frame.
//
// Backends (the window, the automation driver) queue raw events at any time; beginFrame turns
// them into this frame's state, so every callback in a frame sees the same input. Positions are
// window pixels with the origin at the top left.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"

namespace platform {

enum class Key { Escape };

struct Touch {
    int id = 0;
    Vec2 position;
};

class Input : public System {
public:
    Input();

    // Queued by backends.
    void queuePointerMove(Vec2 position);
    void queuePointerButton(bool down);
    void queueTouch(int id, Vec2 position, bool down);  // down false: the touch ended
    void queueKey(Key key);

    // This frame's state.
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return held_; }
    bool pointerPressed() const { return pressed_; }    // went down this frame
    bool pointerReleased() const { return released_; }  // went up this frame
    const std::vector<Touch>& touches() const { return touches_; }
    bool keyPressed(Key key) const;

    void beginFrame(World&, float realDt) override;

private:
    struct Event {
        enum Kind { Move, Button, TouchChange, KeyPress } kind;
        Vec2 position;
        bool down = false;
        int id = 0;
        Key key = Key::Escape;
    };
    std::vector<Event> queue_;
    std::vector<Touch> touches_;
    Vec2 pointer_;
    bool held_ = false, pressed_ = false, released_ = false;
    bool escape_ = false;
};

}  // namespace platform
