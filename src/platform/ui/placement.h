// Placement: an interface element's rectangle within its canvas, and the arithmetic that puts a
// child in its parent.
//
// Canvas space is canvas units from the canvas rectangle's bottom-left corner, y up. The layout
// pass of the UiSystem places a whole canvas top-down with placeChild; placementOf answers for one
// object by walking up to its canvas (for queries between frames).
#pragma once

#include <optional>

#include "platform/core/world.h"
#include "platform/ui/rect.h"

namespace platform {

class Canvas;
class RectLayout;

struct Placement {
    Vec2 origin;       // the element's pivot point, in canvas space
    Vec2 scale{1, 1};  // product of the local scales from the canvas down (x and y)
    Rect local;        // the element's rectangle relative to its pivot, in its own units

    // The rectangle in canvas space.
    Rect area() const;
};

// The child's placement in `parent`. Without a RectLayout the child takes its parent's rectangle.
Placement placeChild(const Placement& parent, const RectLayout* layout, const Object& child);

struct CanvasPlacement {
    const Canvas* canvas = nullptr;
    const Object* canvasObject = nullptr;
    Placement placement;
};

// The placement of `object` in the nearest canvas above it (or on it), for a window of `screen`;
// nothing when no canvas is above it. A nested canvas counts as a plain element of the outer one.
std::optional<CanvasPlacement> placementOf(const Object& object, const World::Screen& screen);
// The window size an object is laid out for: its world's, or the reference size outside a world.
World::Screen screenOf(const Object& object);

}  // namespace platform
