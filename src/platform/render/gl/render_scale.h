// How large the 3D pass is drawn, as a share of the window's size in each direction.
//
// A fixed scale draws every frame at that size. The automatic one samples how long a frame takes
// to draw, GL's work included, every few frames, and sizes the 3D pass so that a frame fits the
// budget: where the pictures come slowly (a software renderer, a phone's GPU at three device
// pixels to the point) it draws fewer pixels and scales them up, the interface staying sharp at
// full size; where they come fast it stays at full size. The pixels a frame shades go with the
// square of the scale, so one slow sample steps down as far as it needs at once, and a step up
// waits for room to spare at the larger size, which keeps it from going back and forth. Where a
// step down does not pay (the frame's time is not in its pixels: a scene drawn mostly from a
// kept picture, a slow interface), the scale goes back up and stays there a while.
#pragma once

#include <array>

namespace platform::gl {

class RenderScale {
public:
    // The steps an automatic scale moves between, largest first.
    static constexpr std::array<float, 5> kSteps{1.0f, 0.85f, 0.7f, 0.6f, 0.5f};
    static constexpr float kSmallest = 0.5f;
    // What a frame's drawing may take, and how many frames go between two samples of it.
    static constexpr double kBudgetMs = 8.0;
    static constexpr int kFramesPerSample = 8;
    static constexpr int kSamplesPerDecision = 3;
    // A step up needs the frame at the larger size to be expected within this share of the budget.
    static constexpr double kRoomToGrow = 0.8;
    // A step down pays when it brings the frame's time below this share of what it was; one that
    // does not is undone, and no step goes below that size for this many decisions.
    static constexpr double kPays = 0.85;
    static constexpr int kDecisionsBeforeRetry = 50;

    // Starting at `start`: full size, or the smallest where the renderer is known to be slow.
    static RenderScale automatic(float start = 1.0f);
    // Between kSmallest and 1 (the caller checks).
    static RenderScale fixed(float scale);

    float scale() const { return scale_; }
    bool isAutomatic() const { return automatic_; }
    // Whether the scale has been chosen: a fixed one always, an automatic one from its first
    // decision on. Until then what is sized by it is better not kept.
    bool chosen() const { return !automatic_ || decided_; }
    // Counts a frame; true when this one should be timed and reported to measured().
    bool sampleThisFrame();
    // A timed frame's drawing, in milliseconds.
    void measured(double ms);

private:
    RenderScale(float scale, bool automatic) : scale_(scale), automatic_(automatic) {}
    void decide(double ms);
    void stepDown(double ms);
    void stepUp(double ms);

    float scale_;
    bool automatic_;
    int frame_ = 0;
    bool decided_ = false;
    int sampleCount_ = 0;
    std::array<double, kSamplesPerDecision> samples_{};
    float floor_ = kSmallest;   // no step goes below it
    int decisionsAtFloor_ = 0;  // since it was raised
    float stepFrom_ = 0;        // the scale before a step down that is yet to pay; 0 for none
    double timeBeforeStep_ = 0;
};

}  // namespace platform::gl
