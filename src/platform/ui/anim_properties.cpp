// Getters and setters that let clips key interface values.
#include "platform/ui/anim_properties.h"

#include "platform/anim/property.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"

namespace platform {

namespace {
// Connects interface components to animation clips: each property pairs a getter, which packs a
// component's value into the floats of an AnimValue, with a setter that unpacks it. Colours take
// slots 0 to 3 as r, g, b, a, vectors slots 0 and 1, and single values slot 0. A getter and its
// setter must agree on that order, or sampling a value and writing it back would change it.
void putColor(AnimValue& out, Color c) {
    out = {{c.r, c.g, c.b, c.a}};
}
Color color(const AnimValue& v) {
    return {v.v[0], v.v[1], v.v[2], v.v[3]};
}
Vec2 vec2(const AnimValue& v) {
    return {v.v[0], v.v[1]};
}
}  // namespace

void registerUiAnimProperties(AnimProperties& p) {
    p.add(componentProperty<CanvasGroup>(
        "alpha", AnimKind::Float, [](const CanvasGroup& g, AnimValue& out) { out = {{g.alpha}}; },
        [](CanvasGroup& g, const AnimValue& v) { g.alpha = v.v[0]; }));
    // A view that fades out should stop taking clicks too: clips key both.
    p.add(componentProperty<CanvasGroup>(
        "blocksInput", AnimKind::Bool,
        [](const CanvasGroup& g, AnimValue& out) { out = {{g.blocksInput ? 1.0f : 0.0f}}; },
        [](CanvasGroup& g, const AnimValue& v) { g.blocksInput = v.v[0] >= 0.5f; }));
    // The Vec2 overload of setAnchored keeps the stored z, so a clip moves x and y only.
    p.add(componentProperty<RectLayout>(
        "anchored", AnimKind::Vec2,
        [](const RectLayout& r, AnimValue& out) {
            out = {{r.anchored().x, r.anchored().y}};
        },
        [](RectLayout& r, const AnimValue& v) { r.setAnchored(vec2(v)); }));
    // Keys the size delta, not the final size: with anchors spanning a parent 400 wide, a keyed
    // -20 gives 380.
    p.add(componentProperty<RectLayout>(
        "size", AnimKind::Vec2,
        [](const RectLayout& r, AnimValue& out) {
            out = {{r.size().x, r.size().y}};
        },
        [](RectLayout& r, const AnimValue& v) { r.setSize(vec2(v)); }));
    p.add(componentProperty<Image>(
        "imageColor", AnimKind::Color, [](const Image& i, AnimValue& out) { putColor(out, i.color); },
        [](Image& i, const AnimValue& v) { i.color = color(v); }));
    // setFillAmount clamps, so a curve that overshoots to 1.2 stores 1.
    p.add(componentProperty<Image>(
        "fillAmount", AnimKind::Float, [](const Image& i, AnimValue& out) { out = {{i.fillAmount()}}; },
        [](Image& i, const AnimValue& v) { i.setFillAmount(v.v[0]); }));
    p.add(componentProperty<TextLabel>(
        "textColor", AnimKind::Color, [](const TextLabel& t, AnimValue& out) { putColor(out, t.color); },
        [](TextLabel& t, const AnimValue& v) { t.color = color(v); }));
}

}  // namespace platform
