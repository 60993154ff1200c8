#include "support/steady_frames.h"

#include <gtest/gtest.h>

#include "level/player.h"
#include "shell/loader.h"
#include "support/allocation_counter.h"

namespace testing_support {

namespace {

long allocationsOver(const std::function<void()>& frame, int frames) {
    startCountingAllocations();
    for (int i = 0; i < frames; ++i) frame();
    return stopCountingAllocations();
}

void play(const std::function<void()>& frame, int frames) {
    for (int i = 0; i < frames; ++i) frame();
}

}  // namespace

void expectSteadyFramesAllocateNothing(HeadlessGame& game, const std::function<void()>& frame) {
    play(frame, 240);  // the hub up, the launch's loading screen gone, every picture and glyph made
    EXPECT_EQ(allocationsOver(frame, 120), 0) << "in the hub";

    Loader::LoadGame();
    play(frame, 360);  // the level loaded, and the timer's text grown to its size
    ASSERT_NE(game.engine().world().sceneNamed("Game"), nullptr);
    EXPECT_EQ(allocationsOver(frame, 120), 0) << "in a level";

    for (int i = 0; i < 3000 && !Player::isFight; ++i) frame();
    ASSERT_TRUE(Player::isFight) << "the bear met no enemy";
    play(frame, 60);  // the panel is up, the bear's turn waits
    // A first whole turn warms up what a fight first shows (its numbers' glyphs, and in a window
    // the GL driver's programs for them), then the second is counted, and the wait before it.
    ASSERT_TRUE(Player::fightActive(Player::ActiveType::Hit, BearStuff::defStuff));
    play(frame, 240);
    ASSERT_TRUE(Player::isFight) << "the first blow ended the fight";
    EXPECT_EQ(allocationsOver(frame, 120), 0) << "in a fight, on the bear's turn";
    // A whole turn: the bear's blow, the enemy's answer and their numbers.
    ASSERT_TRUE(Player::fightActive(Player::ActiveType::Hit, BearStuff::defStuff));
    EXPECT_EQ(allocationsOver(frame, 240), 0) << "in a fight, through a turn";
}

}  // namespace testing_support
