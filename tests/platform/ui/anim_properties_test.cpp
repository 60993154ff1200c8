// The interface's animatable properties, keyed by a clip and sampled half way.
#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "ui_test_world.h"

using namespace platform;
using platform::test::UiTestWorld;

// Plays a one-second clip for a single half-second frame and checks that each keyed property has
// reached the middle of its two keys. The clip sits on one group: an empty track path means that
// group itself, and a path such as Inner/Deep leads to an object below it. Expected values follow
// from the keys, as with the width, where half way from 100 to 300 is 200.
TEST(UiAnimProperties, ClipsKeyAlphaPlaceSizeColoursAndFill) {
    UiTestWorld w("ui");
    w.load("draw");
    Object& group = w.at("First/Group");
    auto& layout = group.add<RectLayout>();
    // Set before playing, because the anchored keys give only two numbers and the 4 must survive
    // them.
    layout.setAnchored(Vec3{0, 0, 4});
    auto& anim = group.add<Animation>();
    anim.addClip(std::make_shared<AnimationClip>(AnimationClip::parse(Json::parse(R"({
        "name": "Show", "length": 1, "tracks": [
          {"path": "", "property": "alpha", "keys": [[0, 0], [1, 1]]},
          {"path": "", "property": "anchored", "keys": [[0, [0, -100]], [1, [0, 0]]]},
          {"path": "", "property": "size", "keys": [[0, [100, 100]], [1, [300, 100]]]},
          {"path": "Inner/Deep", "property": "imageColor", "keys": [[0, [1, 1, 1, 0]], [1, [0, 0, 1, 1]]]},
          {"path": "Inner/Deep", "property": "fillAmount", "keys": [[0, 0], [1, 2]]},
          {"path": "Inner/Label", "property": "textColor", "keys": [[0, "#000000"], [1, "#ffffff"]]}]})"),
                                                                      "")));
    anim.play("Show");
    w.frame(0.5f);
    EXPECT_FLOAT_EQ(group.get<CanvasGroup>()->alpha, 0.5f);
    EXPECT_EQ(layout.anchored3D(), (Vec3{0, -50, 4})) << "the third coordinate is not animated";
    EXPECT_EQ(layout.size(), (Vec2{200, 100}));
    EXPECT_EQ(w.component<Image>("First/Group/Inner/Deep").color, (Color{0.5f, 0.5f, 1, 0.5f}));
    EXPECT_FLOAT_EQ(w.component<Image>("First/Group/Inner/Deep").fillAmount(), 1) << "fill is clamped";
    // The hex colours carry no alpha, and it reads as 1.
    EXPECT_EQ(w.component<TextLabel>("First/Group/Inner/Label").color, (Color{0.5f, 0.5f, 0.5f, 1}));
}
