// RectLayout fields and size changes that keep the anchors.
#include "platform/ui/rect_layout.h"

#include "platform/ui/canvas.h"
#include "platform/ui/placement.h"

namespace platform {

// Reads and writes the layout fields and converts between a wanted size and the stored size delta.
// The setters and rect() look up the current placement through placementOf, so their results
// depend on the window and the parents at the time of the call.
void RectLayout::describe(TypeBuilder<RectLayout>& t) {
    t.field("anchorMin", &RectLayout::anchorMin);
    t.field("anchorMax", &RectLayout::anchorMax);
    t.field("pivot", &RectLayout::pivot);
    t.custom(
        "anchored",
        [](RectLayout& r, const Json& j, LoadContext&) {
            std::string why;
            Vec2 v2;
            // Two numbers keep the current z; anything else must read as a Vec3 or is an error.
            if (j.is_array() && j.size() == 2 && readValue(j, v2, why)) return r.setAnchored(v2);
            Vec3 v3;
            if (!readValue(j, v3, why)) throw ContentError("expected [x, y] or [x, y, z]");
            r.setAnchored(v3);
        },
        [](const RectLayout& r) { return writeValue(r.anchored_); });
    t.field("size", &RectLayout::size_);
}

namespace {
// The rectangle the element is anchored in: its parent's, or the window for a canvas root.
Rect parentRect(const Object& object) {
    // An empty rectangle removes the anchor span from the setters' sums, so the wanted size is
    // stored unchanged.
    if (!object.parent() || object.get<Canvas>()) return {};
    auto placed = placementOf(*object.parent(), screenOf(object));
    return placed ? placed->placement.local : Rect{};
}
}  // namespace

void RectLayout::setVerticalSize(float h) {
    // Undoes the span placeChild adds: for h = 250 and anchors 0 to 1 in a parent 600 high, it
    // stores -350.
    size_.y = h - (anchorMax.y - anchorMin.y) * parentRect(object()).height;
}

void RectLayout::setHorizontalSize(float w) {
    size_.x = w - (anchorMax.x - anchorMin.x) * parentRect(object()).width;
}

Rect RectLayout::rect() const {
    auto placed = placementOf(object(), screenOf(object()));
    if (placed) return placed->placement.local;
    return {-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y};
}

}  // namespace platform
