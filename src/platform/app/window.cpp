#include "platform/app/window.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <GLFW/glfw3.h>

#include "platform/input/input.h"

namespace platform {

namespace {

Input* inputOf(GLFWwindow* w) {
    return static_cast<Input*>(glfwGetWindowUserPointer(w));
}

// Window coordinates are screen points; the engine works in framebuffer pixels.
Vec2 toPixels(GLFWwindow* w, double x, double y) {
    int ww, wh, fw, fh;
    glfwGetWindowSize(w, &ww, &wh);
    glfwGetFramebufferSize(w, &fw, &fh);
    float sx = ww > 0 ? static_cast<float>(fw) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(fh) / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void onCursor(GLFWwindow* w, double x, double y) {
    if (Input* in = inputOf(w)) in->queuePointerMove(toPixels(w, x, y));
}

void onButton(GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    if (Input* in = inputOf(w)) in->queuePointerButton(action == GLFW_PRESS);
}

std::optional<Key> keyOf(int glfwKey) {
    if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (glfwKey - GLFW_KEY_0));
    if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (glfwKey - GLFW_KEY_KP_0));
    if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (glfwKey - GLFW_KEY_A));
    switch (glfwKey) {
        case GLFW_KEY_ESCAPE:
            return Key::Escape;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return Key::Enter;
        case GLFW_KEY_SPACE:
            return Key::Space;
        case GLFW_KEY_TAB:
            return Key::Tab;
        case GLFW_KEY_BACKSPACE:
            return Key::Backspace;
        case GLFW_KEY_LEFT:
            return Key::Left;
        case GLFW_KEY_RIGHT:
            return Key::Right;
        case GLFW_KEY_UP:
            return Key::Up;
        case GLFW_KEY_DOWN:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

void onKey(GLFWwindow* w, int glfwKey, int, int action, int) {
    if (action == GLFW_REPEAT) return;  // a held key presses once
    auto key = keyOf(glfwKey);
    if (!key) return;
    if (Input* in = inputOf(w)) in->queueKey(*key, action == GLFW_PRESS);
}

#ifndef __EMSCRIPTEN__
// GLFW's standard gamepad layout, button by button, is the order of PadButton.
static_assert(GLFW_GAMEPAD_BUTTON_A == static_cast<int>(PadButton::A));
static_assert(GLFW_GAMEPAD_BUTTON_B == static_cast<int>(PadButton::B));
static_assert(GLFW_GAMEPAD_BUTTON_X == static_cast<int>(PadButton::X));
static_assert(GLFW_GAMEPAD_BUTTON_Y == static_cast<int>(PadButton::Y));
static_assert(GLFW_GAMEPAD_BUTTON_LEFT_BUMPER == static_cast<int>(PadButton::LeftBumper));
static_assert(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER == static_cast<int>(PadButton::RightBumper));
static_assert(GLFW_GAMEPAD_BUTTON_BACK == static_cast<int>(PadButton::Back));
static_assert(GLFW_GAMEPAD_BUTTON_START == static_cast<int>(PadButton::Start));
static_assert(GLFW_GAMEPAD_BUTTON_GUIDE == static_cast<int>(PadButton::Guide));
static_assert(GLFW_GAMEPAD_BUTTON_LEFT_THUMB == static_cast<int>(PadButton::LeftThumb));
static_assert(GLFW_GAMEPAD_BUTTON_RIGHT_THUMB == static_cast<int>(PadButton::RightThumb));
static_assert(GLFW_GAMEPAD_BUTTON_DPAD_UP == static_cast<int>(PadButton::DpadUp));
static_assert(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT == static_cast<int>(PadButton::DpadRight));
static_assert(GLFW_GAMEPAD_BUTTON_DPAD_DOWN == static_cast<int>(PadButton::DpadDown));
static_assert(GLFW_GAMEPAD_BUTTON_DPAD_LEFT == static_cast<int>(PadButton::DpadLeft));
static_assert(GLFW_GAMEPAD_BUTTON_LAST + 1 == static_cast<int>(kPadButtonCount));
#endif

// What GLFW said of its last failure, in brackets, or "" (the browser's GLFW keeps no such text).
std::string lastGlfwError() {
#ifdef __EMSCRIPTEN__
    return "";
#else
    const char* why = nullptr;
    glfwGetError(&why);
    return why ? " (" + std::string(why) + ")" : "";
#endif
}

}  // namespace

std::unique_ptr<Window> Window::open(int width, int height, bool fullscreen, bool visible,
                                     std::string& error) {
    glfwSetErrorCallback(nullptr);
    if (!glfwInit()) {
        error = "no display could be opened" + lastGlfwError() + "; run with --headless, or under xvfb-run";
        return nullptr;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, 0);
    // The 3D scene is drawn into a framebuffer with depths of its own and copied over the window,
    // so the window keeps colours only.
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    GLFWmonitor* monitor = fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    if (monitor) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitor);
        width = mode->width;
        height = mode->height;
    }
#ifdef __EMSCRIPTEN__
    // In the browser the window is the page's canvas, at the size the page gave it.
    emscripten_get_canvas_element_size("#canvas", &width, &height);
#else
    // The system's own context first (on X11, GLX: Mesa's software renderer presents its frames
    // through shared memory there, in half the time its EGL path takes), else EGL.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
#endif
    GLFWwindow* w = glfwCreateWindow(width, height, "ironpaw", monitor, nullptr);
#ifndef __EMSCRIPTEN__
    if (!w) {
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        w = glfwCreateWindow(width, height, "ironpaw", monitor, nullptr);
    }
#endif
    if (!w) {
        error = "no OpenGL ES 3.0 window could be opened" + lastGlfwError() + "; run with --headless";
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(w);
    glfwSwapInterval(1);
    glfwSetCursorPosCallback(w, onCursor);
    glfwSetMouseButtonCallback(w, onButton);
    glfwSetKeyCallback(w, onKey);
    return std::unique_ptr<Window>(new Window(w));
}

Window::~Window() {
    glfwDestroyWindow(window_);
    glfwTerminate();
}

bool Window::poll(Input& input) {
    glfwSetWindowUserPointer(window_, &input);
#ifndef __EMSCRIPTEN__
    input.assumeKeyboard();  // a desktop window has a keyboard; in a browser only a key press says so
#endif
    glfwPollEvents();
    pollGamepads(input);
    // The player's attention as the window's state tells it after the events: a window that
    // starts without the focus, or loses and regains it within one poll (as some window systems
    // do while a window opens), has lost nothing.
    const bool attended = glfwGetWindowAttrib(window_, GLFW_FOCUSED) && !minimised();
    if (attended_ && !attended) input.queueFocusLost();
    attended_ = attended;
    return !glfwWindowShouldClose(window_);
}

void Window::pollGamepads(Input& input) {
    gamepad_.beginPoll();
#ifndef __EMSCRIPTEN__  // the browser's GLFW has no gamepad mapping
    for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
        GLFWgamepadstate state;
        if (!glfwJoystickIsGamepad(jid) || !glfwGetGamepadState(jid, &state)) continue;
        GamepadKeys::Buttons down{};
        for (std::size_t b = 0; b < kPadButtonCount; ++b) down[b] = state.buttons[b] == GLFW_PRESS;
        gamepad_.addPad(down);
    }
#endif
    gamepad_.finishPoll(input);
}

bool Window::minimised() const {
    return glfwGetWindowAttrib(window_, GLFW_ICONIFIED) == GLFW_TRUE;
}

void Window::waitEvents(double seconds) {
    glfwWaitEventsTimeout(seconds);
}

void Window::swap() {
    glfwSwapBuffers(window_);
}

namespace {
// The size drawn to: in the browser the page sizes the canvas (to itself, at the device's pixel
// ratio), so its pixels are read from the canvas.
void drawingSize(GLFWwindow* window, int& w, int& h) {
#ifdef __EMSCRIPTEN__
    (void)window;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
#else
    glfwGetFramebufferSize(window, &w, &h);
#endif
}
}  // namespace

int Window::width() const {
    int w, h;
    drawingSize(window_, w, h);
    return w;
}

int Window::height() const {
    int w, h;
    drawingSize(window_, w, h);
    return h;
}

void Window::requestClose() {
    glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

}  // namespace platform
