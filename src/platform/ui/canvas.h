// Canvas: the root of an interface tree.
//
// A screen canvas is laid out at the reference resolution of 1280x720 scaled to the window so
// that all of it is always visible: scale = min(width / 1280, height / 720) window pixels per
// canvas unit, and the canvas rectangle is the window divided by that scale, so an element
// anchored to an edge stays on that edge at any aspect. Between screen canvases a higher sort
// order is drawn on top, then the later-loaded scene, then the later one in the hierarchy.
// A world canvas is a rectangle in the plane of its object's transform, in that transform's
// units, sized by the RectLayout on the same object (size and pivot); it takes no pointer input.
// Scene fields: "mode" ("screen" or "world"), "sortOrder".
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/ui/placement.h"

namespace platform {

class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr const char* kTypeName = "Canvas";
    static void describe(TypeBuilder<Canvas>& t);

    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;

    enum class Mode { Screen, World };
    Mode mode = Mode::Screen;
    int sortOrder = 0;

    bool worldSpace() const { return mode == Mode::World; }
    // Window pixels per canvas unit of a screen canvas.
    static float pixelScale(const World::Screen& screen);
    // The canvas rectangle's own placement (its pivot at the canvas object's origin).
    Placement rootPlacement(const World::Screen& screen) const;
};

}  // namespace platform
