// Gamepad buttons as key presses: which key each button presses, a held button pressing once,
// and several buttons or pads on one key pressing it once and letting it go with the last.
#include "platform/input/gamepad.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Feeds lists of held pad buttons through GamepadKeys into Input and compares the key state each
// frame shows with a table. Pads joins the parts: the pads of one poll are collected between
// beginPoll and finishPoll, finishPoll hands the result to the input, and beginFrame makes it
// visible to the key queries. A press is a change from one poll to the next, so each button or
// case gets its own Pads and runs its polls in order.
struct Pads {
    World world;
    Input input;
    GamepadKeys keys;

    // One poll of the given pads (each a list of the buttons held), then one frame of input.
    void poll(const std::vector<std::vector<PadButton>>& pads) {
        keys.beginPoll();
        for (const auto& held : pads) {
            // Starts with all buttons up, so a pad is described in full on every poll and a button
            // left out of the list counts as let go.
            GamepadKeys::Buttons down{};
            for (PadButton b : held) down[static_cast<std::size_t>(b)] = true;
            keys.addPad(down);
        }
        // Has to come before beginFrame, or the keys of this poll would not show until the next
        // one.
        keys.finishPoll(input);
        input.beginFrame(world, 1.0f / 60);
    }
    // Counts over all keys, so a button that presses a second key besides its own is noticed.
    int pressedCount() const {
        int n = 0;
        for (std::size_t k = 0; k < kKeyCount; ++k) n += input.keyPressed(static_cast<Key>(k));
        return n;
    }
};

TEST(Gamepad, EachButtonPressesItsKeyOnceWhileHeld) {
    const std::pair<PadButton, std::optional<Key>> table[] = {
        {PadButton::A, Key::Space},
        {PadButton::X, Key::Digit1},
        {PadButton::Y, Key::Digit2},
        {PadButton::B, Key::Digit3},
        {PadButton::DpadUp, Key::Digit4},
        {PadButton::DpadRight, Key::Digit5},
        {PadButton::DpadDown, Key::Digit6},
        {PadButton::DpadLeft, Key::Digit7},
        {PadButton::LeftBumper, Key::Tab},
        {PadButton::RightBumper, Key::Tab},
        {PadButton::Start, Key::Escape},
        {PadButton::Back, std::nullopt},
        {PadButton::Guide, std::nullopt},
        {PadButton::LeftThumb, std::nullopt},
        {PadButton::RightThumb, std::nullopt},
    };
    for (const auto& [button, key] : table) {
        const int b = static_cast<int>(button);
        Pads pads;
        pads.poll({{button}});
        // Without a key to ask about, only the count over all keys can show that the button did
        // nothing.
        if (!key) {
            EXPECT_EQ(pads.pressedCount(), 0) << "button " << b;
            continue;
        }
        EXPECT_TRUE(pads.input.keyPressed(*key)) << "button " << b;
        EXPECT_EQ(pads.pressedCount(), 1) << "button " << b;
        // The button is reported down again on each poll, yet only the first of these four polls
        // may count as a press.
        for (int frame = 0; frame < 3; ++frame) {
            pads.poll({{button}});
            EXPECT_FALSE(pads.input.keyPressed(*key)) << "button " << b << " held, frame " << frame;
            EXPECT_TRUE(pads.input.keyHeld(*key)) << "button " << b;
        }
        pads.poll({{}});
        EXPECT_TRUE(pads.input.keyReleased(*key)) << "button " << b;
        EXPECT_FALSE(pads.input.keyHeld(*key)) << "button " << b;
        pads.poll({{button}});
        EXPECT_TRUE(pads.input.keyPressed(*key)) << "button " << b << " pressed again";
    }
}

TEST(Gamepad, ButtonsSharingAKeyPressItOnceAndReleaseItWithTheLast) {
    // In pads, {{}} is one connected pad with nothing down, while {} is no pad at all, as after
    // unplugging.
    struct Step {
        std::vector<std::vector<PadButton>> pads;
        const char* tab;  // "p" pressed, "h" held, "r" released, "" nothing
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    using enum PadButton;
    // For the shoulder buttons: left down gives "ph", both down "h", right alone "h", none "r". If
    // each button drove Tab by itself, the second step would press again and the third would
    // release too early.
    const Case cases[] = {
        {"both shoulder buttons",
         {{{{LeftBumper}}, "ph"}, {{{LeftBumper, RightBumper}}, "h"}, {{{RightBumper}}, "h"}, {{{}}, "r"}}},
        {"the same button on two pads",
         {{{{LeftBumper}, {}}, "ph"},
          {{{LeftBumper}, {LeftBumper}}, "h"},
          {{{}, {LeftBumper}}, "h"},
          {{{}, {}}, "r"}}},
        {"a pad unplugged while its button is down lets the key go", {{{{RightBumper}}, "ph"}, {{}, "r"}}},
    };
    for (const Case& c : cases) {
        Pads pads;
        for (std::size_t s = 0; s < c.steps.size(); ++s) {
            pads.poll(c.steps[s].pads);
            std::string tab;
            if (pads.input.keyPressed(Key::Tab)) tab += "p";
            if (pads.input.keyHeld(Key::Tab)) tab += "h";
            if (pads.input.keyReleased(Key::Tab)) tab += "r";
            EXPECT_EQ(tab, c.steps[s].tab) << c.name << ", poll " << s;
        }
    }
}

}  // namespace
