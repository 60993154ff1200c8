// What the renderer is given: canvases in order, graphics in hierarchy order, effective alpha.
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/text_label.h"
#include "ui_test_world.h"

using namespace platform;
using platform::test::UiTestWorld;

namespace {
std::vector<std::string> drawn(const UiSystem& ui) {
    std::vector<std::string> names;
    for (const UiDraw& d : ui.draws()) names.push_back(d.object->path() + (d.text ? " text" : " image"));
    return names;
}
}  // namespace

TEST(UiDrawList, CanvasesInOrderGraphicsInHierarchyOrderWithTheirAlpha) {
    UiTestWorld w("ui");
    w.load("draw");
    w.frame();
    const std::vector<std::string> expected = {
        "Enemy/Canvas/Health image",  // world canvases first
        "First/A image",
        "First/Group/Inner/Deep image",
        "First/Group/Inner/Label text",  // a switched-off label, an empty one and a faded group are left out
        "First/B image",
        "Second/S image",  // the higher sort order is drawn last, on top
    };
    EXPECT_EQ(drawn(*w.ui), expected);
    std::vector<float> alphas;
    for (const UiDraw& d : w.ui->draws()) alphas.push_back(d.alpha);
    EXPECT_EQ(alphas, (std::vector<float>{1, 1, 0.25f, 0.25f, 1, 1}));

    auto canvases = w.ui->canvases();
    ASSERT_EQ(canvases.size(), 3u);
    EXPECT_TRUE(canvases[0].canvas->worldSpace());
    EXPECT_EQ(canvases[1].object, &w.at("First"));
    EXPECT_EQ(canvases[1].first, 1u);
    EXPECT_EQ(canvases[1].count, 4u);
    // The world canvas maps its bottom-left corner to its object's position less the pivot's share.
    Vec3 corner = canvases[0].toWorld.transformPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(corner.x, -1);
    EXPECT_FLOAT_EQ(corner.y, 1.75f);

    // The label and its shadow switched on by game code, and an object destroyed this frame.
    w.component<TextLabel>("First/Off").setEnabled(true);
    w.world.destroy(&w.at("First/B"));
    w.ui->update(w.world);
    EXPECT_EQ(drawn(*w.ui)[4], "First/Off text");
    EXPECT_EQ(drawn(*w.ui).size(), expected.size()) << "B is gone from the list before the frame ends";
}
