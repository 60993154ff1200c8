// What --bench-hide weighs: the part's own cost, whatever cadence or phase the run's frames have.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/app/hidden_halves.h"

namespace {

using platform::HiddenHalves;

constexpr long kFrames = 300;
constexpr double kPartCosts = 0.10;  // drawing the part makes a frame a tenth slower

// A run's frame times without the part: a run along the path, then a fight whose camera settles,
// redrawing the backdrop on every other frame for a while (the cadence a settling camera has),
// then a still fight at a cheaper frame; each frame with a little jitter, and a stall or two.
double levelFrame(long i) {
    const double jitter = 0.08 * std::sin(static_cast<double>(i) * 1.7) + 0.05 * std::cos(static_cast<double>(i) * 0.3);
    if (i == 37 || i == 211) return 25.0;
    if (i < 120) return 6.3 + jitter;
    if (i < 200) return (i % 2 == 0 ? 7.4 : 4.6) + jitter;
    return 4.5 + jitter;
}

double weighed(const std::function<double(long)>& frame) {
    HiddenHalves halves("Enemies", kFrames);
    for (long i = 0; i < kFrames; ++i)
        halves.timed(i, frame(i) * (HiddenHalves::leavesOut(i) ? 1.0 : 1.0 + kPartCosts));
    return halves.addedShare();
}

TEST(HiddenHalves, WeighsThePartAloneThroughTheRunsPhasesCadencesAndStalls) {
    const struct {
        const char* run;
        std::function<double(long)> frame;
    } cases[] = {
        {"steady frames", [](long) { return 6.0; }},
        {"a level: run, settling fight, still fight", levelFrame},
        {"every third frame redraws", [](long i) { return i % 3 == 0 ? 8.0 : 5.0; }},
        {"every other frame redraws, the whole run", [](long i) { return i % 2 == 0 ? 7.4 : 4.6; }},
    };
    for (const auto& c : cases) EXPECT_NEAR(weighed(c.frame), kPartCosts, 0.01) << c.run;
}

}  // namespace
