// Rect layout: anchors, pivots, offsets, size deltas and local scale, on screen canvases of
// different window sizes; sizes set with the anchors kept; the canvas rectangle.
#include <gtest/gtest.h>

#include "platform/ui/rect_layout.h"
#include "ui_test_world.h"

using namespace platform;
using platform::test::UiTestWorld;

namespace {

struct Expected {
    const char* path;
    Rect window;  // window pixels, origin top left
};

struct WindowCase {
    int width, height;
    std::vector<Expected> rects;
};

void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_FLOAT_EQ(got.x, want.x) << what;
    EXPECT_FLOAT_EQ(got.y, want.y) << what;
    EXPECT_FLOAT_EQ(got.width, want.width) << what;
    EXPECT_FLOAT_EQ(got.height, want.height) << what;
}

}  // namespace

TEST(UiLayout, AnchorsPivotsAndScaleAtSeveralWindowSizes) {
    const std::vector<WindowCase> cases = {
        // The reference size: one window pixel per canvas unit.
        {1280,
         720,
         {{"Hud/TopLeft", {10, 10, 100, 50}},
          {"Hud/Center", {540, 310, 200, 100}},
          {"Hud/Frame", {10, 10, 1260, 700}},
          {"Hud/Frame/Corner", {1235, 675, 30, 30}},
          {"Hud/Frame/Band", {10, 360, 1260, 350}},
          {"Hud/Grown", {20, 650, 100, 50}},
          {"Hud/Grown/Half", {45, 662.5f, 50, 25}}}},
        // Same aspect, larger: everything scales by 1.5.
        {1920,
         1080,
         {{"Hud/TopLeft", {15, 15, 150, 75}},
          {"Hud/Center", {810, 465, 300, 150}},
          {"Hud/Frame", {15, 15, 1890, 1050}},
          {"Hud/Frame/Corner", {1852.5f, 1012.5f, 45, 45}},
          {"Hud/Frame/Band", {15, 540, 1890, 525}},
          {"Hud/Grown", {30, 975, 150, 75}},
          {"Hud/Grown/Half", {67.5f, 993.75f, 75, 37.5f}}}},
        // Wider: the canvas grows to 1600 units; edge-anchored elements stay on their edges.
        {1600,
         720,
         {{"Hud/TopLeft", {10, 10, 100, 50}},
          {"Hud/Center", {700, 310, 200, 100}},
          {"Hud/Frame", {10, 10, 1580, 700}},
          {"Hud/Frame/Corner", {1555, 675, 30, 30}},
          {"Hud/Frame/Band", {10, 360, 1580, 350}},
          {"Hud/Grown", {20, 650, 100, 50}}}},
        // Taller: the width decides the scale and the canvas grows to 1024 units high.
        {1280,
         1024,
         {{"Hud/TopLeft", {10, 10, 100, 50}},
          {"Hud/Center", {540, 462, 200, 100}},
          {"Hud/Frame/Corner", {1235, 979, 30, 30}},
          {"Hud/Frame/Band", {10, 512, 1260, 502}},
          {"Hud/Grown", {20, 954, 100, 50}}}},
    };
    for (const auto& c : cases) {
        UiTestWorld w("ui", c.width, c.height);
        w.load("layout");
        w.frame();
        for (const auto& e : c.rects) {
            std::string what =
                std::string(e.path) + " at " + std::to_string(c.width) + "x" + std::to_string(c.height);
            auto rect = w.ui->screenRect(w.at(e.path));
            ASSERT_TRUE(rect.has_value()) << what;
            expectRect(*rect, e.window, what);
        }
    }
}

TEST(UiLayout, CanvasRectIsTheWindowDividedByTheScale) {
    UiTestWorld w("ui", 1600, 720);
    w.load("layout");
    expectRect(w.component<RectLayout>("Hud").rect(), {-800, -360, 1600, 720}, "wide");
    w.world.screen() = {1920, 1080};
    expectRect(w.component<RectLayout>("Hud").rect(), {-640, -360, 1280, 720}, "reference aspect");
    EXPECT_FALSE(w.ui->screenRect(w.at("Loose")).has_value()) << "not below a canvas";
}

TEST(UiLayout, SizesSetWithTheAnchorsKept) {
    UiTestWorld w("ui");
    w.load("layout");
    // Band spans half of Frame's 700 units vertically: the size delta makes up the rest.
    auto& band = w.component<RectLayout>("Hud/Frame/Band");
    band.setVerticalSize(100);
    EXPECT_FLOAT_EQ(band.size().y, -250);
    EXPECT_FLOAT_EQ(band.rect().height, 100);
    EXPECT_EQ(band.anchorMax, (Vec2{1, 0.5f}));
    band.setHorizontalSize(600);
    EXPECT_FLOAT_EQ(band.rect().width, 600);
    // Equal anchors: the size is the size.
    auto& center = w.component<RectLayout>("Hud/Center");
    center.setVerticalSize(320);
    EXPECT_FLOAT_EQ(center.size().y, 320);
    // The third coordinate of the anchored position is kept through 2D writes.
    auto& grown = w.component<RectLayout>("Hud/Grown");
    grown.setAnchored(Vec2{1, 2});
    EXPECT_EQ(grown.anchored3D(), (Vec3{1, 2, 7}));
}
