// Canvas scaling and its root rectangle.
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/ui/rect_layout.h"

namespace platform {

// Sizes the rectangle that an interface tree is laid out in, from the window for a screen canvas
// or from the object's RectLayout for a world canvas.
void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.enumeration("mode", &Canvas::mode, {{"screen", Mode::Screen}, {"world", Mode::World}});
    t.field("sortOrder", &Canvas::sortOrder);
}

float Canvas::pixelScale(const World::Screen& screen) {
    return std::min(static_cast<float>(screen.width) / kReferenceWidth,
                    static_cast<float>(screen.height) / kReferenceHeight);
}

Placement Canvas::rootPlacement(const World::Screen& screen) const {
    Vec2 size, pivot{0.5f, 0.5f};
    if (worldSpace()) {
        const RectLayout* layout = object().get<RectLayout>();
        size = layout ? layout->size() : Vec2{100, 100};
        if (layout) pivot = layout->pivot;
    } else {
        // A 1920x720 window gives min(1.5, 1) = 1, so the canvas is 1920x720 units: spare width
        // becomes extra room.
        float k = pixelScale(screen);
        size = {static_cast<float>(screen.width) / k, static_cast<float>(screen.height) / k};
    }
    Placement p;
    // Origin and local cancel out, so the canvas's area() starts at 0,0 whatever the pivot.
    p.origin = {pivot.x * size.x, pivot.y * size.y};
    p.local = {-p.origin.x, -p.origin.y, size.x, size.y};
    return p;
}

}  // namespace platform
