// Key state frame by frame (press, hold, release, auto-repeat, taps inside one frame), the key
// names the driver uses, keyboard detection, and a queue that steady input never enlarges.
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/named_keys.h"

using namespace platform;

namespace {

// Queues events on an Input, begins a frame and reads back what that frame shows. beginFrame takes
// the events in the order they were queued, and the queries then describe that frame until the
// next one begins. An event the frame cannot show yet stays queued, so the frames of one case
// share an Input and depend on each other. The steady input test relies on the queue emptying
// again each frame.
struct KeyEvent {
    Key key;
    bool down;
};

// "p" pressed this frame, "h" held, "r" released this frame, in that order.
std::string stateOf(const Input& in, Key key) {
    // A tap within one frame gives "pr" without "h": the key was pressed and released, and is up
    // again when the frame is read.
    std::string s;
    if (in.keyPressed(key)) s += "p";
    if (in.keyHeld(key)) s += "h";
    if (in.keyReleased(key)) s += "r";
    return s;
}

TEST(InputKeys, StateFrameByFrame) {
    struct Frame {
        std::vector<KeyEvent> queued;  // before the frame begins
        std::string space, a;          // what the frame shows for Space and for A
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const KeyEvent spaceDown{Key::Space, true}, spaceUp{Key::Space, false};
    const KeyEvent aDown{Key::A, true}, aUp{Key::A, false};
    // With down, up, down of Space and then down of A queued, the first frame takes the tap, shows
    // "pr" and stops at the second down, since one frame can show only one press of a key. A's
    // press waits behind it although A is free, which keeps the order, and the next frame shows
    // "ph" for both.
    const Case cases[] = {
        {"press, then release a frame later", {{{spaceDown}, "ph", ""}, {{spaceUp}, "r", ""}, {{}, "", ""}}},
        {"held over frames presses once",
         {{{spaceDown}, "ph", ""}, {{}, "h", ""}, {{}, "h", ""}, {{spaceUp}, "r", ""}}},
        {"auto-repeat does not press again",
         {{{spaceDown}, "ph", ""},
          {{spaceDown}, "h", ""},
          {{spaceDown, spaceDown}, "h", ""},
          {{spaceUp}, "r", ""}}},
        {"a tap inside one frame still shows as pressed", {{{spaceDown, spaceUp}, "pr", ""}, {{}, "", ""}}},
        {"a press after a release waits for the next frame",
         {{{spaceDown}, "ph", ""}, {{spaceUp, spaceDown}, "r", ""}, {{}, "ph", ""}}},
        {"two taps in one frame show in two frames",
         {{{spaceDown, spaceUp, spaceDown, spaceUp}, "pr", ""}, {{}, "pr", ""}, {{}, "", ""}}},
        {"a release of a key not held does nothing", {{{spaceUp}, "", ""}, {{spaceDown}, "ph", ""}}},
        {"keys are apart", {{{spaceDown, aDown}, "ph", "ph"}, {{aUp}, "h", "r"}, {{spaceUp}, "r", ""}}},
        {"what follows a waiting press waits with it, in order",
         {{{spaceDown, spaceUp, spaceDown, aDown}, "pr", ""}, {{}, "ph", "ph"}}},
    };
    World world;
    for (const Case& c : cases) {
        Input in;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            // These go behind whatever the frame before left in the queue, so a row with nothing
            // queued can still show a press.
            for (const KeyEvent& e : c.frames[f].queued) in.queueKey(e.key, e.down);
            in.beginFrame(world, 1.0f / 60);
            EXPECT_EQ(stateOf(in, Key::Space), c.frames[f].space) << c.name << ", frame " << f;
            EXPECT_EQ(stateOf(in, Key::A), c.frames[f].a) << c.name << ", frame " << f;
            // Escape is never queued, so it must stay blank whatever happens to the other keys.
            EXPECT_EQ(stateOf(in, Key::Escape), "") << c.name << ", frame " << f;
        }
    }
}

TEST(InputKeys, NamesAreGlfwsAndRoundTrip) {
    for (const auto& [name, key] : named_keys::kSample) {
        EXPECT_EQ(keyNamed(name), key) << name;
        EXPECT_STREQ(keyName(key), name);
    }
    // The lookup wants the exact name: another case, a trailing space, a longer number or an
    // everyday short form finds nothing.
    for (const char* unknown : {"", "Space", "SPACE", "f1", "10", "a ", "esc", "return"})
        EXPECT_FALSE(keyNamed(unknown).has_value()) << '"' << unknown << '"';
    // Covers the whole enum, beyond the sample. Two keys sharing a name would fail here, because
    // the lookup can return only one of them.
    for (std::size_t k = 0; k < kKeyCount; ++k)
        EXPECT_EQ(keyNamed(keyName(static_cast<Key>(k))), static_cast<Key>(k))
            << keyName(static_cast<Key>(k));
}

TEST(InputKeys, KeyboardSeenOnceAKeyIsQueuedOrAssumed) {
    World world;
    Input headless;
    headless.queuePointerMove({10, 10});
    headless.queuePointerButton(true);
    headless.queueTouch(1, {5, 5}, true);
    // The frame is begun before the check, so neither queueing nor taking in these events may
    // count as a keyboard.
    headless.beginFrame(world, 0);
    EXPECT_FALSE(headless.keyboardSeen()) << "pointer and touches are not a keyboard";
    headless.queueKey(Key::Tab, true);
    EXPECT_TRUE(headless.keyboardSeen()) << "known as soon as the key is queued";
    headless.beginFrame(world, 0);
    EXPECT_TRUE(headless.keyboardSeen()) << "and it stays known";

    // Needs a fresh Input, since the other one has already seen a key.
    Input desktop;
    desktop.assumeKeyboard();
    desktop.beginFrame(world, 0);
    EXPECT_TRUE(desktop.keyboardSeen());
}

// A window's worth of input every frame for many frames: fast mouse moves, clicks, key taps,
// more fingers than are tracked. The queue's room and the touch list never grow.
TEST(InputQueue, SteadyInputNeverGrowsTheQueue) {
    World world;
    Input in;
    // Both capacities are read before any input, so growth in the very first frame would show at
    // the end too.
    const std::size_t queueRoom = in.queueCapacity();
    const std::size_t touchRoom = in.touches().capacity();
    for (int frame = 0; frame < 500; ++frame) {
        for (int m = 0; m < 1000; ++m)
            in.queuePointerMove({static_cast<float>(m), static_cast<float>(frame)});
        in.queuePointerButton(frame % 2 == 0);
        // Fingers stay down for two frames and are lifted in the third: frames 0 and 1 down, 2 up,
        // 3 down again.
        const bool fingersDown = frame % 3 != 2;
        // Twice as many ids as can be tracked. While down, each finger sends 20 positions; on
        // lifting, each sends one release, including those that were never tracked.
        for (int id = 0; id < 2 * static_cast<int>(Input::kMaxTouches); ++id) {
            if (!fingersDown) in.queueTouch(id, {}, false);
            for (int m = 0; fingersDown && m < 20; ++m) in.queueTouch(id, {static_cast<float>(m), 0}, true);
        }
        // Each key goes down and up once, so no press has to wait for a later frame. Two taps of a
        // key per frame would leave events behind, and the queue would fill up over the 500
        // frames.
        for (std::size_t k = 0; k < kKeyCount; ++k) {
            in.queueKey(static_cast<Key>(k), true);
            in.queueKey(static_cast<Key>(k), false);
        }
        in.beginFrame(world, 1.0f / 60);
        ASSERT_EQ(in.pointerPosition().y, static_cast<float>(frame)) << "the last move of the frame wins";
        ASSERT_EQ(in.pointerPosition().x, 999.0f);
        // The keys are queued behind all the moves and touches, so this shows that the frame got
        // past those.
        ASSERT_TRUE(in.keyPressed(Key::Z)) << "frame " << frame;
        // Fingers beyond the limit are dropped, and the list is empty again once all are lifted.
        ASSERT_EQ(in.touches().size(), fingersDown ? Input::kMaxTouches : 0u);
        if (fingersDown) {
            // Of the positions 0 to 19 sent in this frame, the last one counts.
            ASSERT_EQ(in.touches().back().position.x, 19.0f);
        }
    }
    EXPECT_EQ(in.queueCapacity(), queueRoom);
    EXPECT_EQ(in.touches().capacity(), touchRoom);
}

}  // namespace
