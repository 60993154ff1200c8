// The bear's run along the path at the frame rates of a desktop and of slow phones.
#include <gtest/gtest.h>

#include <cstddef>

#include "fight_fixture.h"
#include "level/map_path.h"

namespace {

class PlayerRunTest : public FightLevelTest, public testing::WithParamInterface<float> {};

// After a fight the bear runs on in whatever heading it faced its last enemy, sometimes from right
// beside its next point. It turns once a fixed step however slow the frames are, so it comes
// round to the point instead of circling it for ever (as it does when it turns once a frame at 30
// frames a second).
TEST_P(PlayerRunTest, TheBearBesideItsNextPointAndHeadingPastItReachesIt) {
    const float frameTime = GetParam();
    const std::size_t points = Player::path->path.size();
    ASSERT_GE(points, 2u);
    const Vec3 next = Player::path->path.front();
    Player::model->setPosition({next.x + 2, next.y, next.z});  // two units to its side
    Player::rotationY = 180;                                    // heading past it, along the path
    Player::runTimer = 1;
    bool reached = false;
    for (float t = 0; t < 5 && !reached; t += frameTime) {
        world.frame(frameTime);
        reached = Player::path->path.size() < points;
    }
    EXPECT_TRUE(reached) << "the bear circles its next point";
}

// Frames of a desktop, and of slow phones.
INSTANTIATE_TEST_SUITE_P(FrameTimes, PlayerRunTest, testing::Values(1.0f / 60, 1.0f / 30, 1.0f / 20));

}  // namespace
