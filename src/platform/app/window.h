// The desktop window: GLFW with an OpenGL ES 3.0 context, vsync, and its input fed to the engine.
//
// Input it feeds: the cursor and left mouse button as the pointer; the keys of platform::Key
// (letters, digits and the keypad's digits, Enter and the keypad's Enter, Space, Tab, Backspace,
// Escape, the arrows), a press on GLFW's press and a release on its release, never on auto-repeat;
// and, from the start, a keyboard assumed present, since this is a desktop. Losing the focus or
// being minimised, after having had it, is queued as a focus loss.
//
// Gamepads: every connected pad that GLFW knows as a gamepad (standard mapping) is read once per
// poll and its buttons become the same key presses, so the game handles one kind of input:
//   A -> Space (the hit)            X -> 1, Y -> 2, B -> 3 (the three skills)
//   d-pad up, right, down, left -> 4, 5, 6, 7 (the four flask slots)
//   LB or RB -> Tab (the next target)   Start -> Escape (pause)
// A button held down presses its key once; the table lives in platform/input/gamepad.cpp.
#pragma once

#include <memory>
#include <string>

#include "platform/input/gamepad.h"

struct GLFWwindow;

namespace platform {

class Input;

class Window {
public:
    // Opens the window; returns nullptr with a reason when no display can be opened.
    static std::unique_ptr<Window> open(int width, int height, bool fullscreen, bool visible,
                                        std::string& error);
    ~Window();

    // Polls events and gamepads into `input`; false once the window was asked to close.
    bool poll(Input& input);
    void swap();
    // Minimised: nothing it draws can be seen.
    bool minimised() const;
    // Sleeps until an event arrives or `seconds` pass (events go to the input of the last poll).
    void waitEvents(double seconds);
    int width() const;  // framebuffer pixels
    int height() const;
    void requestClose();

private:
    explicit Window(GLFWwindow* w) : window_(w) {}
    void pollGamepads(Input& input);

    GLFWwindow* window_;
    GamepadKeys gamepad_;
    bool attended_ = false;  // focused and not minimised, at the last poll
};

}  // namespace platform
