// Groups the interface's quads into as few draws as their painting order allows.
//
// Quads come in painter's order, each with what its draw needs (picture, program, clipping) and
// where it lands on the screen. A quad joins the earliest batch of its kind that comes after every
// batch it overlaps, so whatever it covers is still drawn before it and whatever covers it after;
// quads that do not overlap may be drawn out of their order. World-space quads keep their order
// strictly (their screen place is not known here).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gl {

struct UiBatchKey {
    std::uint32_t texture = 0;
    int program = 0;
    bool clipped = false;
    int cx = 0, cy = 0, cw = 0, ch = 0;  // scissor box when clipped
    friend bool operator==(const UiBatchKey&, const UiBatchKey&) = default;
};

struct UiQuadBounds {
    float x0, y0, x1, y1;
};

class UiBatcher {
public:
    struct Batch {
        UiBatchKey key;
        UiQuadBounds bounds;    // of all its quads
        std::size_t first = 0;  // in draw order, after finish()
        std::size_t count = 0;
    };

    UiBatcher();
    void clear();
    // Quad number quadCount(), free to move among quads it does not overlap when `movable`.
    void add(const UiBatchKey& key, const UiQuadBounds& bounds, bool movable);
    std::size_t quadCount() const { return batchOf_.size(); }
    // Settles the draw order: batches() then hold their first quad and count in it, and order()
    // lists the quads' numbers as they are to be drawn.
    void finish();
    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<std::uint32_t>& order() const { return order_; }

private:
    std::size_t batchFor(const UiBatchKey& key, const UiQuadBounds& bounds, bool movable) const;
    std::vector<Batch> batches_;
    std::vector<std::uint32_t> batchOf_;  // per quad
    std::vector<std::uint32_t> order_;
    std::vector<std::size_t> next_;  // per batch, while placing the order
};

}  // namespace platform::gl
