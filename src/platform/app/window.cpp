#include "platform/app/window.h"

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

void onKey(GLFWwindow* w, int key, int, int action, int) {
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS)
        if (Input* in = inputOf(w)) in->queueKey(Key::Escape);
}

}  // namespace

std::unique_ptr<Window> Window::open(int width, int height, bool fullscreen, bool visible,
                                     std::string& error) {
    glfwSetErrorCallback(nullptr);
    if (!glfwInit()) {
        const char* why = nullptr;
        glfwGetError(&why);
        error = std::string("no display could be opened") + (why ? " (" + std::string(why) + ")" : "") +
                "; run with --headless, or under xvfb-run";
        return nullptr;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, 0);
    GLFWmonitor* monitor = fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    if (monitor) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitor);
        width = mode->width;
        height = mode->height;
    }
    GLFWwindow* w = glfwCreateWindow(width, height, "ironpaw", monitor, nullptr);
    if (!w) {
        glfwWindowHint(GLFW_SAMPLES, 0);
        w = glfwCreateWindow(width, height, "ironpaw", monitor, nullptr);
    }
    if (!w) {
        const char* why = nullptr;
        glfwGetError(&why);
        error = std::string("no OpenGL ES 3.0 window could be opened") +
                (why ? " (" + std::string(why) + ")" : "") + "; run with --headless";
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
    glfwPollEvents();
    return !glfwWindowShouldClose(window_);
}

void Window::swap() {
    glfwSwapBuffers(window_);
}

int Window::width() const {
    int w, h;
    glfwGetFramebufferSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w, h;
    glfwGetFramebufferSize(window_, &w, &h);
    return h;
}

void Window::requestClose() {
    glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

}  // namespace platform
