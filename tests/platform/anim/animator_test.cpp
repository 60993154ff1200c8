// Animator: which state its flags choose, crossfades from the current pose, holding the pose
// while switched off, unscaled time, and copies.
#include <gtest/gtest.h>

#include "anim_test_world.h"

using namespace platform;
using platform::test::AnimTestWorld;

namespace {
// The rig fixture: states Fall (x = 3), Fight (x = 2), Run (x = 1), default Idle (x = 0) on "Bear/Body".
struct RigWorld : AnimTestWorld {
    RigWorld() { load("rig"); }
    Animator& bear() { return *at("Bear").get<Animator>(); }
    float bodyX() { return at("Bear/Body").localPosition().x; }
};
}  // namespace

TEST(AnimAnimator, TheFirstStateWhoseFlagIsTrueElseTheDefault) {
    struct Case {
        std::vector<const char*> flags;
        const char* clip;
        float x;
    };
    const Case cases[] = {
        {{}, "Idle", 0},
        {{"Run"}, "Run", 1},
        {{"Run", "Fight"}, "Fight", 2},
        {{"Fight", "Fall", "Run"}, "Fall", 3},
        {{"Taking"}, "Idle", 0},  // a flag no state names chooses nothing
    };
    for (const auto& c : cases) {
        RigWorld w;
        w.world.frame(0.02f);
        for (const char* f : c.flags) w.bear().setBool(f, true);
        w.frames(20, 0.02f);
        EXPECT_EQ(w.bear().currentClip(), c.clip);
        EXPECT_FLOAT_EQ(w.bodyX(), c.x) << c.clip;
    }
}

TEST(AnimAnimator, FlagsReadFalseUntilSetAndAreAllReported) {
    RigWorld w;
    EXPECT_FALSE(w.bear().getBool("Run"));
    EXPECT_FALSE(w.bear().getBool("Drink"));
    w.bear().setBool("Drink", true);
    EXPECT_TRUE(w.bear().getBool("Drink"));
    std::vector<std::string> names;
    for (const auto& f : w.bear().flags()) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Fall", "Fight", "Run", "Drink"}));
}

TEST(AnimAnimator, AChangeOfStateCrossfadesFromThePoseOnScreen) {
    RigWorld w;
    w.world.frame(0.05f);
    EXPECT_FLOAT_EQ(w.bodyX(), 0) << "the first state is entered without a fade";
    w.bear().setBool("Fight", true);
    w.world.frame(0.05f);
    EXPECT_FLOAT_EQ(w.bodyX(), 0.5f);  // a quarter of the 0.2 s fade from 0 to 2
    w.world.frame(0.05f);
    EXPECT_FLOAT_EQ(w.bodyX(), 1);
    // Half way there, the choice changes again: the new fade starts from where the body is.
    w.bear().setBool("Fall", true);
    w.world.frame(0.1f);
    EXPECT_FLOAT_EQ(w.bodyX(), 2);  // half way from 1 to 3
    w.world.frame(0.1f);
    EXPECT_FLOAT_EQ(w.bodyX(), 3);
}

TEST(AnimAnimator, SwitchedOffThePoseHoldsAndSwitchedOnItGoesOn) {
    RigWorld w;
    w.bear().setBool("Run", true);
    w.frames(3, 0.05f);
    w.bear().setEnabled(false);
    float held = w.bodyX();
    w.bear().setBool("Fall", true);
    w.frames(10, 0.05f);
    EXPECT_EQ(w.bodyX(), held);
    EXPECT_EQ(w.bear().currentClip(), "Run");
    w.bear().setEnabled(true);
    w.frames(10, 0.05f);
    EXPECT_FLOAT_EQ(w.bodyX(), 3);
}

TEST(AnimAnimator, AnUnscaledAnimatorShowsAndHidesWhileTimeStands) {
    RigWorld w;
    Animator& pause = *w.at("Pause").get<Animator>();
    w.world.time().timeScale = 0;
    pause.setBool("show", true);
    w.frames(15, 1.0f / 60);
    EXPECT_FLOAT_EQ(w.at("Pause").localScale().x, 1) << "the shown state holds its last frame";
    pause.setBool("show", false);
    w.world.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(w.at("Pause").localScale().x, 0);
    EXPECT_FLOAT_EQ(w.bodyX(), 0) << "the scaled rig did not move";
}

TEST(AnimAnimator, ACopyStartsWithEveryFlagFalse) {
    RigWorld w;
    w.bear().setBool("Run", true);
    w.frames(2, 0.05f);
    Object& copy = w.world.instantiate(w.at("Bear"));
    Animator& other = *copy.get<Animator>();
    EXPECT_FALSE(other.getBool("Run"));
    EXPECT_EQ(other.currentClip(), "");
    w.world.frame(0.05f);
    EXPECT_EQ(other.currentClip(), "Idle");
    EXPECT_FLOAT_EQ(copy.find("Body")->localPosition().x, 0);
}
