/*
 * Collects frame times and turns them into medians and an added-cost ratio. Each timed frame joins
 * one of two lists, and an even frame's time is held until the odd frame after it arrives, when
 * the two form one ratio. The medians are worked out afresh on each request.
 */
#include "platform/app/hidden_halves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// Takes a copy because nth_element reorders it. An even count gives the upper middle value: for 1,
// 2, 3, 4 it returns 3.
double medianOf(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The high bit of a 64-bit mix of the pair's number: a fair coin per pair, fixed for good.
bool lot(long pair) {
    std::uint64_t z = static_cast<std::uint64_t>(pair) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return ((z ^ (z >> 31)) >> 63) != 0;
}

}  // namespace

HiddenHalves::HiddenHalves(std::string path, long frames) : path_(std::move(path)) {
    const auto half = static_cast<std::size_t>(frames / 2 + 1);
    drawing_.reserve(half);
    without_.reserve(half);
    ratiosDrawingFirst_.reserve(half);
    ratiosDrawingSecond_.reserve(half);
}

// When the lot is true the odd frame leaves the part out, otherwise the even one.
bool HiddenHalves::leavesOut(long i) { return (i % 2 == 1) == lot(i / 2); }

void HiddenHalves::timed(long i, double ms) {
    if (!wanted()) return;
    (leavesOut(i) ? without_ : drawing_).push_back(ms);
    if (i % 2 == 0) {
        pairOf_ = i / 2, firstMs_ = ms;
        return;
    }
    if (pairOf_ != i / 2) return;  // the pair's first frame was not timed
    const bool drawsFirst = leavesOut(i);
    const double drawing = drawsFirst ? firstMs_ : ms, without = drawsFirst ? ms : firstMs_;
    if (without > 0) (drawsFirst ? ratiosDrawingFirst_ : ratiosDrawingSecond_).push_back(drawing / without);
    pairOf_ = -1;
}

double HiddenHalves::drawingMs() const { return medianOf(drawing_); }

double HiddenHalves::withoutMs() const { return medianOf(without_); }

double HiddenHalves::addedShare() const {
    const bool first = !ratiosDrawingFirst_.empty(), second = !ratiosDrawingSecond_.empty();
    if (!first && !second) return 0;
    if (!first || !second) return medianOf(first ? ratiosDrawingFirst_ : ratiosDrawingSecond_) - 1;
    // If the first frame is 1.2 times dearer and the part costs 1.1 times, the medians are 1.32
    // and 0.917, and the result is 0.1.
    return std::sqrt(medianOf(ratiosDrawingFirst_) * medianOf(ratiosDrawingSecond_)) - 1;
}

}  // namespace platform
