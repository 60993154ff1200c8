/*
 * Gathers quads into batches as they arrive and then numbers them with a counting sort. add()
 * records a batch index per quad and widens that batch's bounds. finish() turns the counts into
 * starting places and fills the order; clear() has to come before the next set.
 */
#include "platform/render/gl/ui_batcher.h"

#include <algorithm>

namespace platform::gl {

namespace {

// Strict comparisons: quads that merely share an edge do not overlap.
bool overlap(const UiQuadBounds& a, const UiQuadBounds& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

UiQuadBounds unite(const UiQuadBounds& a, const UiQuadBounds& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

UiBatcher::UiBatcher() {
    batches_.reserve(256);
    batchOf_.reserve(4096);
    order_.reserve(4096);
    next_.reserve(256);
}

void UiBatcher::clear() {
    batches_.clear();
    batchOf_.clear();
    order_.clear();
}

std::size_t UiBatcher::batchFor(const UiBatchKey& key, const UiQuadBounds& bounds, bool movable) const {
    const std::size_t none = batches_.size();
    if (batches_.empty()) return none;
    // The common case, a run of glyphs or parts of one panel: the last batch, if it is of the kind.
    if (batches_.back().key == key) return batches_.size() - 1;
    // Joining an earlier batch would draw this quad before others added since.
    if (!movable) return none;
    // After the last batch that the quad overlaps, the first of its kind.
    std::size_t from = 0;
    for (std::size_t b = batches_.size(); b-- > 0;)
        if (overlap(batches_[b].bounds, bounds)) {
            // Batch b itself may be taken, as quads within a batch keep the order they were added
            // in.
            from = b;
            break;
        }
    for (std::size_t b = from; b < batches_.size(); ++b)
        if (batches_[b].key == key) return b;
    return none;
}

void UiBatcher::add(const UiBatchKey& key, const UiQuadBounds& bounds, bool movable) {
    std::size_t b = batchFor(key, bounds, movable);
    if (b == batches_.size()) {
        batches_.push_back({key, bounds, 0, 0});
    } else {
        batches_[b].bounds = unite(batches_[b].bounds, bounds);
    }
    ++batches_[b].count;
    batchOf_.push_back(static_cast<std::uint32_t>(b));
}

void UiBatcher::finish() {
    std::size_t first = 0;
    next_.clear();
    for (Batch& batch : batches_) {
        batch.first = first;
        next_.push_back(first);
        first += batch.count;
    }
    order_.resize(batchOf_.size());
    // Batches {0, 1, 0} for three quads start at 0 and 2 and give the order {0, 2, 1}.
    for (std::size_t q = 0; q < batchOf_.size(); ++q)
        order_[next_[batchOf_[q]]++] = static_cast<std::uint32_t>(q);
}

}  // namespace platform::gl
