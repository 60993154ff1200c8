// An axis-aligned rectangle: a corner and a size.
//
// In canvas space the corner is the bottom left and y goes up; in window pixels the corner is the
// top left and y goes down. Each user says which.
#pragma once

#include <algorithm>

#include "platform/core/math.h"

namespace platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open on the far edges, so two rects that share an edge never both contain a point.
    bool contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The overlap of two rects (empty, with zero size, when they do not overlap).
inline Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace platform
