// Gamepad buttons turned into key presses, so the game handles one kind of input.
//
// The window backend reads every connected pad once a frame (standard layout, below) and hands
// the buttons here; a key goes down when the first button mapped to it goes down on any pad, and
// up when the last one is let go, so a held button presses once and two buttons on one key (the
// shoulder buttons) do not press it twice. Depends on input only; knows nothing of GLFW.
#pragma once

#include <array>
#include <bitset>
#include <optional>

#include "platform/input/input.h"

namespace platform {

// The standard gamepad layout, in GLFW's button order.
enum class PadButton {
    A,
    B,
    X,
    Y,
    LeftBumper,
    RightBumper,
    Back,
    Start,
    Guide,
    LeftThumb,
    RightThumb,
    DpadUp,
    DpadRight,
    DpadDown,
    DpadLeft,
};
constexpr std::size_t kPadButtonCount = static_cast<std::size_t>(PadButton::DpadLeft) + 1;

// The key a button presses: A the hit (Space); X, Y, B the three skills (1, 2, 3); the d-pad's
// up, right, down, left the four flask slots (4, 5, 6, 7); either shoulder button the next
// target (Tab); Start the pause (Escape). Other buttons press nothing.
std::optional<Key> padButtonKey(PadButton button);

class GamepadKeys {
public:
    using Buttons = std::array<bool, kPadButtonCount>;  // down, by PadButton

    // One poll: begin, add each connected pad's buttons, then finish, which queues the keys
    // that went down or up since the last poll. A pad that is gone simply is not added.
    void beginPoll() { down_.reset(); }
    void addPad(const Buttons& buttons);
    void finishPoll(Input& input);

private:
    std::bitset<kKeyCount> down_, wasDown_;
};

}  // namespace platform
