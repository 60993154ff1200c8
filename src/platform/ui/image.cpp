// Image fields.
#include "platform/ui/image.h"

namespace platform {

// Binds an image's scene fields to its members and computes the centred rectangle that keeps a
// picture's proportions. Fields whose reading has a side effect or a limit use custom readers,
// which turn an unreadable value into a ContentError.
void Image::describe(TypeBuilder<Image>& t) {
    t.resource("sprite", &Image::sprite, {"sprite", ".png"});
    t.field("color", &Image::color);
    // Reading goes through setFillAmount, so a scene value of 1.5 is stored as 1.
    t.custom(
        "fillAmount",
        [](Image& i, const Json& j, LoadContext&) {
            std::string why;
            float v = 1;
            if (!readValue(j, v, why)) throw ContentError(why);
            i.setFillAmount(v);
        },
        [](const Image& i) { return writeValue(i.fillAmount_); });
    t.enumeration("fillMethod", &Image::fillMethod,
                  {{"none", FillMethod::None},
                   {"horizontal", FillMethod::Horizontal},
                   {"vertical", FillMethod::Vertical},
                   {"radial", FillMethod::Radial}});
    t.enumeration("fillOrigin", &Image::fillOrigin,
                  {{"left", FillOrigin::Left},
                   {"right", FillOrigin::Right},
                   {"bottom", FillOrigin::Bottom},
                   {"top", FillOrigin::Top}});
    t.field("fillClockwise", &Image::fillClockwise);
    t.field("cornerRadius", &Image::cornerRadius);
    t.field("raycastTarget", &Image::raycastTarget);
    t.field("preserveAspect", &Image::preserveAspect);
    // The field's presence is what turns the gradient on. The writer returns an empty Json when
    // there is none, so the default gradient colour is not written as if it had been set.
    t.custom(
        "gradient",
        [](Image& i, const Json& j, LoadContext&) {
            std::string why;
            if (!readValue(j, i.gradient, why)) throw ContentError(why);
            i.hasGradient = true;
        },
        [](const Image& i) { return i.hasGradient ? writeValue(i.gradient) : Json(); });
    t.field("outlineColor", &Image::outlineColor).field("outlineWidth", &Image::outlineWidth);
    t.field("shadowColor", &Image::shadowColor).field("shadowSize", &Image::shadowSize);
    t.field("shadowOffset", &Image::shadowOffset);
}

// Tries the full width first and falls back to the full height if that is too tall. For a 200x100
// area and aspect 1, the height would be 200, so the result is 100x100, moved 50 to the right.
Rect fitAspect(const Rect& area, float aspect) {
    if (aspect <= 0 || area.height <= 0) return area;
    float w = area.width, h = area.width / aspect;
    if (h > area.height) {
        h = area.height;
        w = h * aspect;
    }
    return {area.x + (area.width - w) * 0.5f, area.y + (area.height - h) * 0.5f, w, h};
}

}  // namespace platform
