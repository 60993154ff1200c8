// Pointer, touch and key state for the current frame.
//
// Backends (the window, the automation driver) queue raw events at any time; beginFrame turns
// them into this frame's state, so every callback in a frame sees the same input. Positions are
// window pixels with the origin at the top left.
//
// Nothing here allocates once constructed: key state is kept in bitsets, the event queue is
// reserved up front and keeps its capacity (consecutive pointer moves are merged into one), and
// at most kMaxTouches touches are tracked.
#pragma once

#include <bitset>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"

namespace platform {

// The keys a game reads on a desktop. A gamepad's buttons arrive as presses of these too.
enum class Key {
    Escape,
    Enter,
    Space,
    Tab,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
};
constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Z) + 1;

// GLFW's name of a key ("space", "enter", "escape", "tab", "backspace", "left", "right", "up",
// "down", "0".."9", "a".."z"), and back. keyNamed is exact and lower case only.
const char* keyName(Key key);
std::optional<Key> keyNamed(std::string_view name);

struct Touch {
    int id = 0;
    Vec2 position;
};

class Input : public System {
public:
    static constexpr std::size_t kMaxTouches = 10;     // touches beyond this many are ignored
    static constexpr std::size_t kQueueReserve = 256;  // events per frame before the queue grows

    Input();

    // Queued by backends.
    void queuePointerMove(Vec2 position);
    void queuePointerButton(bool down);
    void queueTouch(int id, Vec2 position, bool down);  // down false: the touch ended
    // A key went down or up. A press of a key already held (a backend's auto-repeat) is ignored.
    void queueKey(Key key, bool down);
    // The window lost the focus or was minimised: the player looks elsewhere.
    void queueFocusLost();
    // The backend is a desktop window: a physical keyboard is assumed before any key arrives.
    void assumeKeyboard() { keyboardSeen_ = true; }

    // This frame's state.
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return held_; }
    bool pointerPressed() const { return pressed_; }    // went down this frame
    bool pointerReleased() const { return released_; }  // went up this frame
    const std::vector<Touch>& touches() const { return touches_; }
    // Keys: pressed went down this frame, held is down now (since this frame or earlier),
    // released went up this frame.
    bool keyPressed(Key key) const { return keysPressed_[index(key)]; }
    bool keyHeld(Key key) const { return keysHeld_[index(key)]; }
    bool keyReleased(Key key) const { return keysReleased_[index(key)]; }
    // True once a key event was queued, or from the start in a desktop window: the game shows
    // key hints only then.
    bool keyboardSeen() const { return keyboardSeen_; }
    // The window lost the focus or was minimised this frame.
    bool focusLost() const { return focusLost_; }

    // The queue's reserved room, which steady input never enlarges.
    std::size_t queueCapacity() const { return queue_.capacity(); }

    void beginFrame(World&, float realDt) override;

private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

    struct Event {
        enum Kind { Move, Button, TouchChange, KeyChange, FocusLost } kind;
        Vec2 position;
        bool down = false;
        int id = 0;
        Key key = Key::Escape;
    };
    std::vector<Event> queue_;
    std::vector<Touch> touches_;
    Vec2 pointer_;
    bool held_ = false, pressed_ = false, released_ = false;
    std::bitset<kKeyCount> keysHeld_, keysPressed_, keysReleased_;
    bool keyboardSeen_ = false;
    bool focusLost_ = false;
};

}  // namespace platform
