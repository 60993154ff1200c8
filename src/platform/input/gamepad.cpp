/*
 * Merges the buttons of all added pads into one set of held keys, then queues only what differs
 * from the previous poll's set.
 */
#include "platform/input/gamepad.h"

namespace platform {

std::optional<Key> padButtonKey(PadButton button) {
    switch (button) {
        case PadButton::A:
            return Key::Space;
        case PadButton::X:
            return Key::Digit1;
        case PadButton::Y:
            return Key::Digit2;
        case PadButton::B:
            return Key::Digit3;
        case PadButton::DpadUp:
            return Key::Digit4;
        case PadButton::DpadRight:
            return Key::Digit5;
        case PadButton::DpadDown:
            return Key::Digit6;
        case PadButton::DpadLeft:
            return Key::Digit7;
        case PadButton::LeftBumper:
        case PadButton::RightBumper:
            return Key::Tab;
        case PadButton::Start:
            return Key::Escape;
        default:
            return std::nullopt;
    }
}

// Only sets bits, so a button that is up cannot release a key another button or pad holds.
void GamepadKeys::addPad(const Buttons& buttons) {
    for (std::size_t b = 0; b < kPadButtonCount; ++b)
        if (buttons[b])
            if (auto key = padButtonKey(static_cast<PadButton>(b))) down_.set(static_cast<std::size_t>(*key));
}

// Changes go out in Key order, not press order: from Tab held to Space held, Space down is queued
// before Tab up. With no pad added, every key still held is released.
void GamepadKeys::finishPoll(Input& input) {
    std::bitset<kKeyCount> changed = down_ ^ wasDown_;
    if (changed.none()) return;
    for (std::size_t k = 0; k < kKeyCount; ++k)
        if (changed[k]) input.queueKey(static_cast<Key>(k), down_[k]);
    wasDown_ = down_;
}

}  // namespace platform
