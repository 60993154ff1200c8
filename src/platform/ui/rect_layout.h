// RectLayout: where an interface element sits inside its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (0,0 bottom left, 1,1 top right); the pivot is
// the fraction of the element's own rectangle that the anchored position places. The size is the
// size delta: added to the span between the anchors, so with equal anchors it is the size, and
// with stretched anchors 0 means "as large as the anchors". Units are canvas units (reference
// pixels on a screen canvas), y up. The anchored position's z is kept for the game and not used.
// Scene fields: "anchorMin", "anchorMax", "pivot", "anchored" ([x, y] or [x, y, z]), "size".
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/ui/rect.h"

namespace platform {

class RectLayout : public ComponentOf<RectLayout> {
public:
    static constexpr const char* kTypeName = "RectLayout";
    static void describe(TypeBuilder<RectLayout>& t);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};

    Vec2 anchored() const { return {anchored_.x, anchored_.y}; }
    Vec3 anchored3D() const { return anchored_; }
    void setAnchored(Vec2 p) { anchored_ = {p.x, p.y, anchored_.z}; }
    void setAnchored(Vec3 p) { anchored_ = p; }
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }
    // Sets the size delta so that the element's height (width) becomes `h` with its anchors as
    // they are, in the parent's current rectangle.
    void setVerticalSize(float h);
    void setHorizontalSize(float w);

    // The element's rectangle relative to its pivot, in its own units (corner bottom left), as
    // the current window and parents make it.
    Rect rect() const;

private:
    Vec3 anchored_{};
    Vec2 size_{100, 100};
};

}  // namespace platform
