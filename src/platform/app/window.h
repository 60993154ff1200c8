// The desktop window: GLFW with an OpenGL ES 3.0 context, vsync, and its input fed to the engine.
#pragma once

#include <memory>
#include <string>

struct GLFWwindow;

namespace platform {

class Input;

class Window {
public:
    // Opens the window; returns nullptr with a reason when no display can be opened.
    static std::unique_ptr<Window> open(int width, int height, bool fullscreen, bool visible,
                                        std::string& error);
    ~Window();

    // Polls events into `input`; false once the window was asked to close.
    bool poll(Input& input);
    void swap();
    int width() const;  // framebuffer pixels
    int height() const;
    void requestClose();

private:
    explicit Window(GLFWwindow* w) : window_(w) {}
    GLFWwindow* window_;
};

}  // namespace platform
