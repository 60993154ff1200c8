// Animation: clip end timing with frame steps, holding the last frame, loops, interpolation,
// relative paths, unscaled time, and copies.
#include <gtest/gtest.h>

#include "anim_test_world.h"

using namespace platform;
using platform::test::AnimTestWorld;
using platform::test::clipOf;

namespace {
// Moves child "Arm/Hand" along x from 0 to 10 over `length` seconds.
std::string slide(float length, bool loop = false) {
    // The length and the last key's time come from the same to_string text, so the final key falls
    // exactly on the clip's end.
    return R"({"name": "Slide", "length": )" + std::to_string(length) + R"(, "loop": )" +
           (loop ? "true" : "false") +
           R"(, "tracks": [{"path": "Arm/Hand", "property": "localPosition", "keys": [[0, [0, 0, 0]], [)" +
           std::to_string(length) + R"(, [10, 0, 0]]]}]})";
}

// Member order matters: w must exist before the objects made in it, and root before its child Arm
// and grandchild Hand. The clip is added but not started, so each test calls play itself.
struct Rig {
    AnimTestWorld w;
    Object& root = w.object("Root");
    Object& hand = w.world.createObject("Hand", &w.world.createObject("Arm", &root));
    Animation& anim = root.add<Animation>();
    explicit Rig(const std::string& clip) { anim.addClip(clipOf(clip.c_str())); }
};
}  // namespace

TEST(AnimClip, APlayedClipEndsOnTheFrameOnWhichItsLengthHasElapsed) {
    struct Case {
        float length, dt;
        int framesToEnd;
    };
    // The frame count is the length divided by dt, rounded up: 0.25 s at 30 frames a second is 7.5
    // steps, so it ends on frame 8. Exact quotients such as 0.3 / 0.1 must not slip a frame
    // through float error.
    const Case cases[] = {
        {0.5f, 1.0f / 60, 30}, {0.3f, 0.1f, 3}, {1.0f, 0.02f, 50}, {0.25f, 1.0f / 30, 8}, {0.2f, 0.05f, 4}};
    for (const auto& c : cases) {
        Rig rig(slide(c.length));
        rig.anim.play("Slide");
        for (int frame = 1; frame <= c.framesToEnd; ++frame) {
            rig.w.world.frame(c.dt);
            bool expected = frame < c.framesToEnd;
            EXPECT_EQ(rig.anim.isPlaying(), expected)
                << "length " << c.length << ", dt " << c.dt << ", frame " << frame;
            EXPECT_EQ(rig.anim.isPlaying("Slide"), expected);
        }
        EXPECT_EQ(rig.anim.playingName(), "");
    }
}

TEST(AnimClip, AnEndedClipHoldsItsLastFrameAndWritesNoMore) {
    Rig rig(slide(0.5f));
    rig.anim.play("Slide");
    rig.w.frames(15, 1.0f / 60);
    EXPECT_FLOAT_EQ(rig.hand.localPosition().x, 5) << "linear between the keys";
    // Frame 30 of 45 reaches the end, so the remaining frames run with the clip already over.
    rig.w.frames(30, 1.0f / 60);
    EXPECT_EQ(rig.hand.localPosition().x, 10) << "exactly the last key, not the frame before it";
    // A value set by hand survives only if the ended clip has stopped writing.
    rig.hand.setLocalPosition({3, 0, 0});
    rig.w.frames(5, 1.0f / 60);
    EXPECT_EQ(rig.hand.localPosition().x, 3);
    // Played again, it restarts from time 0.
    rig.anim.play("Slide");
    // 0.05 s of 0.5 s is a tenth of the way, so x is 1.
    rig.w.world.frame(0.05f);
    EXPECT_FLOAT_EQ(rig.hand.localPosition().x, 1);
    // Stopped, the pose stays where it is.
    rig.anim.stop();
    rig.w.world.frame(0.1f);
    EXPECT_FLOAT_EQ(rig.hand.localPosition().x, 1);
    EXPECT_FALSE(rig.anim.isPlaying());
}

TEST(AnimClip, ALoopWrapsAndKeepsPlaying) {
    Rig rig(slide(1, true));
    rig.anim.play("Slide");
    // Five steps make 1.25 s, which wraps to 0.25 s and x = 2.5.
    rig.w.frames(5, 0.25f);
    EXPECT_TRUE(rig.anim.isPlaying("Slide"));
    EXPECT_FLOAT_EQ(rig.hand.localPosition().x, 2.5f);
}

TEST(AnimClip, RotationsInterpolateTheirAnglesAndFlagsStep) {
    // The last track names an object that does not exist; it must not keep the other two from
    // playing.
    Rig rig(R"({"name": "Turn", "length": 1, "tracks": [
        {"path": "Arm", "property": "localRotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]},
        {"path": "Arm/Hand", "property": "active", "keys": [[0, true], [0.5, false]]},
        {"path": "Nobody", "property": "localScale", "keys": [[0, [2, 2, 2]]]}]})");
    Object& arm = rig.w.at("Root/Arm");
    rig.anim.play("Turn");
    // At 0.4 s the angle is 0.4 * 90 = 36 degrees, and the flag's key at 0.5 s is still ahead.
    rig.w.frames(2, 0.2f);
    EXPECT_NEAR(arm.localRotation().yawDegrees(), 36, 1e-3);
    EXPECT_TRUE(rig.hand.activeSelf());
    rig.w.world.frame(0.1f);
    EXPECT_FALSE(rig.hand.activeSelf()) << "a flag takes a key's value from the key's time on";
    rig.w.world.frame(0.5f);
    EXPECT_NEAR(arm.localRotation().yawDegrees(), 90, 1e-3);
}

TEST(AnimClip, UnscaledAnimationsRunWhileTheTimeScaleIsZero) {
    Rig scaled(slide(0.5f));
    Rig unscaled(slide(0.5f));
    unscaled.anim.unscaled = true;
    for (Rig* r : {&scaled, &unscaled}) {
        r->w.world.time().timeScale = 0;
        r->anim.play("Slide");
        // These 30 frames add up to the clip's whole 0.5 s, but only for the animation that
        // ignores the time scale.
        r->w.frames(30, 1.0f / 60);
    }
    EXPECT_TRUE(scaled.anim.isPlaying());
    EXPECT_EQ(scaled.hand.localPosition().x, 0);
    EXPECT_FALSE(unscaled.anim.isPlaying());
    EXPECT_EQ(unscaled.hand.localPosition().x, 10);
}

TEST(AnimClip, ACopyPlaysOnlyItsAutoPlayClipFromTheStart) {
    AnimTestWorld w;
    w.load("clips");
    Object& panel = w.at("Panel");
    auto& anim = *panel.get<Animation>();
    EXPECT_TRUE(anim.isPlaying("Slide")) << "autoPlay at creation";
    // Puts the source half a second in before it is copied. A copy that took over that time would
    // be at 0.75 s after the next step, not at 0.25 s.
    w.frames(30, 1.0f / 60);
    Object& copy = w.world.instantiate(panel);
    EXPECT_TRUE(copy.get<Animation>()->isPlaying("Slide"));
    w.world.frame(0.25f);
    EXPECT_FLOAT_EQ(copy.find("Arrow")->localPosition().x, 2.5f) << "the copy starts at time 0";
    // Without autoPlay a copy plays nothing, whatever its source was playing.
    anim.autoPlay.clear();
    anim.play("Fade");
    Object& quiet = w.world.instantiate(panel);
    EXPECT_FALSE(quiet.get<Animation>()->isPlaying());
    // A failed play reports false and leaves the running clip alone.
    EXPECT_FALSE(anim.play("Nope")) << "an unknown clip plays nothing";
    EXPECT_TRUE(anim.isPlaying("Fade"));
}
