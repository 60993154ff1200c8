// The automatic render scale: where it settles for frames of given times, and that it neither
// goes back and forth nor keeps a step down that does not make frames faster.
#include "platform/render/gl/render_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using platform::gl::RenderScale;

// Runs frames until `decisions` decisions have been made, each timed frame taking what `time`
// says for the scale in force.
void play(RenderScale& s, int decisions, const std::function<double(float)>& time) {
    for (int sampled = 0; sampled < decisions * RenderScale::kSamplesPerDecision;)
        if (s.sampleThisFrame()) s.measured(time(s.scale())), ++sampled;
}

// A frame whose drawing goes with its pixels: `full` milliseconds at full size.
std::function<double(float)> pixelBound(double full) {
    return [full](float scale) { return full * scale * scale; };
}

TEST(RenderScale, SettlesWhereTheFrameFitsTheBudget) {
    const struct {
        double fullMs;
        float settles;
    } cases[] = {
        {2.0, 1.0f},    // fast: full size
        {7.9, 1.0f},    // just within the budget
        {10.0, 0.85f},  // 7.2 ms at 0.85
        {14.0, 0.7f},   // 6.9 ms at 0.7
        {30.0, 0.5f},   // 7.5 ms at 0.5
        {90.0, 0.5f},   // never below the smallest
    };
    for (const auto& c : cases) {
        RenderScale s = RenderScale::automatic();
        EXPECT_FALSE(s.chosen()) << "before the first decision";
        play(s, 1, pixelBound(c.fullMs));
        EXPECT_TRUE(s.chosen());
        EXPECT_EQ(s.scale(), c.settles) << c.fullMs << " ms at full size, after one decision";
        play(s, 40, pixelBound(c.fullMs));
        EXPECT_EQ(s.scale(), c.settles) << c.fullMs << " ms at full size, forty decisions on";
    }
}

TEST(RenderScale, GrowsBackStepByStepWhenFramesGetFaster) {
    RenderScale s = RenderScale::automatic();
    play(s, 1, pixelBound(40.0));
    ASSERT_EQ(s.scale(), 0.5f);
    play(s, 1, pixelBound(3.0));
    EXPECT_EQ(s.scale(), 0.6f) << "one step at a time";
    play(s, 10, pixelBound(3.0));
    EXPECT_EQ(s.scale(), 1.0f);
}

TEST(RenderScale, OneSlowFrameAmongThreeMovesNothing) {
    RenderScale s = RenderScale::automatic();
    int n = 0;
    float smallest = 1.0f;
    play(s, 5, [&](float scale) {
        smallest = std::min(smallest, scale);
        return ++n % 3 == 0 ? 50.0 : 3.0;
    });
    EXPECT_EQ(smallest, 1.0f);
}

TEST(RenderScale, AStepDownThatDoesNotPayIsUndoneAndNotRetriedForAWhile) {
    RenderScale s = RenderScale::automatic();
    // 12 ms whatever the size: the time is not in the pixels.
    int stepsDown = 0;
    float last = s.scale();
    for (int d = 0; d < RenderScale::kDecisionsBeforeRetry; ++d) {
        play(s, 1, [](float) { return 12.0; });
        if (s.scale() < last) ++stepsDown;
        last = s.scale();
    }
    EXPECT_EQ(stepsDown, 1) << "tried once within " << RenderScale::kDecisionsBeforeRetry << " decisions";
    EXPECT_EQ(s.scale(), 1.0f) << "and undone";
    play(s, 2, [](float) { return 12.0; });
    EXPECT_LT(s.scale(), 1.0f) << "tried again later";
}

TEST(RenderScale, AFixedScaleNeverTimesAFrame) {
    RenderScale s = RenderScale::fixed(0.7f);
    EXPECT_TRUE(s.chosen());
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(s.sampleThisFrame());
    s.measured(100.0);
    EXPECT_EQ(s.scale(), 0.7f);
    EXPECT_EQ(RenderScale::fixed(0.2f).scale(), RenderScale::kSmallest);
    EXPECT_EQ(RenderScale::fixed(3.0f).scale(), 1.0f);
}

}  // namespace
