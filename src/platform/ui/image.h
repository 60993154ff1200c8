// Image: a sprite drawn in the element's rectangle, tinted, optionally partly filled.
//
// The game sets overrideSprite at run time (a resource path); it is shown instead of sprite while
// it is not empty. The fill keeps fillAmount (0..1) of the image: horizontally or vertically from
// the fill origin's edge, or radially (a clock hand starting at the origin's edge, clockwise or
// not). cornerRadius rounds the corners, in canvas units. An image is hit by the pointer when
// raycastTarget is set (the default). For panels drawn without a sprite: a vertical gradient
// ("gradient" is the bottom colour; the top is "color"), an outline inside the edge, and a soft
// drop shadow below. Drawing is the renderer's; this is the data.
// Scene fields: "sprite" (resource path, ".png"), "color", "fillAmount", "fillMethod" ("none",
// "horizontal", "vertical", "radial"), "fillOrigin" ("left", "right", "bottom", "top"),
// "fillClockwise", "cornerRadius", "raycastTarget", "preserveAspect", "gradient", "outlineColor",
// "outlineWidth", "shadowColor", "shadowSize", "shadowOffset".
#pragma once

#include <string>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/ui/rect.h"

namespace platform {

enum class FillMethod { None, Horizontal, Vertical, Radial };
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public ComponentOf<Image> {
public:
    static constexpr const char* kTypeName = "Image";
    static void describe(TypeBuilder<Image>& t);

    std::string sprite;
    std::string overrideSprite;
    Color color;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float cornerRadius = 0;
    bool raycastTarget = true;
    bool preserveAspect = false;
    bool hasGradient = false;
    Color gradient;  // bottom colour when hasGradient
    Color outlineColor{1, 1, 1, 0.25f};
    float outlineWidth = 0;  // canvas units; 0: none
    Color shadowColor{0, 0, 0, 0.35f};
    float shadowSize = 0;  // blur radius in canvas units; 0: none
    Vec2 shadowOffset{0, -4};

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }
    // The resource path on show: the override when set, else the sprite ("" for a plain colour).
    const std::string& shownSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }

private:
    float fillAmount_ = 1;
};

// The largest rectangle of the given width / height ratio centred in `area` (preserveAspect).
Rect fitAspect(const Rect& area, float aspect);

}  // namespace platform
