/*
 * Turns sampled frame times into the scale of the 3D pass. sampleThisFrame() picks one frame in
 * eight, measured() gathers three such times and hands the middle one to decide(), which first
 * judges the last step down, undoing it if it did not pay, and otherwise steps by the budget. A
 * fixed scale leaves both entry points at their first line.
 */
#include "platform/render/gl/render_scale.h"

#include <algorithm>

namespace platform::gl {

RenderScale RenderScale::automatic(float start) {
    return {std::clamp(start, kSmallest, 1.0f), true};
}

RenderScale RenderScale::fixed(float scale) {
    return {std::clamp(scale, kSmallest, 1.0f), false};
}

bool RenderScale::sampleThisFrame() {
    if (!automatic_) return false;
    frame_ = (frame_ + 1) % kFramesPerSample;
    return frame_ == 0;
}

void RenderScale::measured(double ms) {
    if (!automatic_) return;
    samples_[static_cast<std::size_t>(sampleCount_++)] = ms;
    if (sampleCount_ < kSamplesPerDecision) return;
    sampleCount_ = 0;
    decided_ = true;
    // The middle sample: one frame held up by something else (a page swapped in, another
    // program) moves nothing.
    std::array<double, kSamplesPerDecision> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    decide(sorted[kSamplesPerDecision / 2]);
}

void RenderScale::decide(double ms) {
    if (floor_ > kSmallest && ++decisionsAtFloor_ >= kDecisionsBeforeRetry) floor_ = kSmallest;
    if (stepFrom_ > 0) {
        const float from = stepFrom_;
        stepFrom_ = 0;
        // After 12 ms before the step, 10.2 ms or less pays; more puts the old scale back and
        // makes it the floor.
        if (ms > timeBeforeStep_ * kPays) {
            scale_ = floor_ = from;
            decisionsAtFloor_ = 0;
            return;
        }
    }
    if (ms > kBudgetMs)
        stepDown(ms);
    else
        stepUp(ms);
}

void RenderScale::stepDown(double ms) {
    // The largest step that is expected to fit, or the smallest one allowed.
    float next = std::max(kSteps.back(), floor_);
    // At full size and 12 ms, 0.85 is expected to take 8.67 ms and is passed over; 0.7, at 5.88
    // ms, is taken.
    for (float step : kSteps)
        if (step < scale_ && step >= floor_ && ms * (step * step) / (scale_ * scale_) <= kBudgetMs) {
            next = step;
            break;
        }
    if (next >= scale_) return;
    stepFrom_ = scale_, timeBeforeStep_ = ms;
    scale_ = next;
}

void RenderScale::stepUp(double ms) {
    for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it)
        if (*it > scale_) {
            if (ms * (*it * *it) / (scale_ * scale_) <= kBudgetMs * kRoomToGrow) scale_ = *it;
            return;
        }
}

}  // namespace platform::gl
