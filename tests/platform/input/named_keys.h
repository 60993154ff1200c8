// Keys by GLFW's names, a sample from every kind (words, arrows, digits, letters), for the tests
// of the name lookup and of the driver's key command.
#pragma once

#include <utility>

#include "platform/input/input.h"

namespace named_keys {

inline constexpr std::pair<const char*, platform::Key> kSample[] = {
    {"space", platform::Key::Space},
    {"enter", platform::Key::Enter},
    {"escape", platform::Key::Escape},
    {"tab", platform::Key::Tab},
    {"backspace", platform::Key::Backspace},
    {"left", platform::Key::Left},
    {"right", platform::Key::Right},
    {"up", platform::Key::Up},
    {"down", platform::Key::Down},
    {"0", platform::Key::Digit0},
    {"5", platform::Key::Digit5},
    {"9", platform::Key::Digit9},
    {"a", platform::Key::A},
    {"m", platform::Key::M},
    {"z", platform::Key::Z},
};

}  // namespace named_keys
