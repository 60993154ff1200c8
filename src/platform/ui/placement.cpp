// Anchor arithmetic and the walk up to the canvas.
#include "platform/ui/placement.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"

namespace platform {

// Computes where an element lies in its canvas. placementOf recurses up to the nearest canvas,
// takes its root placement, and applies placeChild once per object on the way back down, so each
// step needs only the parent's result. area() then turns a pivot-relative rectangle into canvas
// space, ordering the corners so that a negative scale still gives a positive size.
Rect Placement::area() const {
    float x0 = origin.x + scale.x * local.x, x1 = origin.x + scale.x * local.xMax();
    float y0 = origin.y + scale.y * local.y, y1 = origin.y + scale.y * local.yMax();
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

Placement placeChild(const Placement& parent, const RectLayout* layout, const Object& child) {
    // The parent's placement is passed on whole, so this child's own local scale has no effect.
    if (!layout) return parent;
    const Rect& p = parent.local;
    Vec2 aMin{p.x + layout->anchorMin.x * p.width, p.y + layout->anchorMin.y * p.height};
    Vec2 aMax{p.x + layout->anchorMax.x * p.width, p.y + layout->anchorMax.y * p.height};
    // With anchors 0 to 1 in a parent 1280 wide, a size delta of -40 gives 1240.
    Vec2 size = (aMax - aMin) + layout->size();
    Vec2 pivot = layout->pivot;
    // The pivot point in the parent's units: its place between the anchors, then the offset.
    Vec2 at{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
    at = at + layout->anchored();
    Vec3 s = child.localScale();
    Placement out;
    // The offset is scaled by the parent only; the child's own scale acts around its pivot and so
    // cannot move it.
    out.origin = {parent.origin.x + parent.scale.x * at.x, parent.origin.y + parent.scale.y * at.y};
    out.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    out.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return out;
}

World::Screen screenOf(const Object& object) {
    return object.world() ? object.world()->screen() : World::Screen{};
}

std::optional<CanvasPlacement> placementOf(const Object& object, const World::Screen& screen) {
    if (const Canvas* canvas = object.get<Canvas>())
        return CanvasPlacement{canvas, &object, canvas->rootPlacement(screen)};
    if (!object.parent()) return std::nullopt;
    std::optional<CanvasPlacement> parent = placementOf(*object.parent(), screen);
    if (parent) parent->placement = placeChild(parent->placement, object.get<RectLayout>(), object);
    return parent;
}

}  // namespace platform
