// Scroll views (drag, clamping to the viewport, clipping of hits) and vertical stacks.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"
#include "ui_test_world.h"

using namespace platform;
using platform::test::UiTestWorld;

namespace {

// The scroll view's viewport is window x 490..790, y 210..510 at 1280x720; content starts at its top.
struct ScrollWorld : UiTestWorld {
    ScrollWorld() : UiTestWorld("ui") {
        load("scroll");
        frame();
    }
    RectLayout& content() { return component<RectLayout>("Shop/Scroll View/Viewport/Content"); }
    // Press, drag by `up` window pixels (positive: towards the top) over a few frames, release.
    void drag(float up) {
        press({640, 400});
        moveTo({640, 400 - up / 2});
        moveTo({640, 400 - up});
        release({640, 400 - up});
        frame();
    }
};

}  // namespace

TEST(UiScroll, DraggedContentStaysWithinTheViewport) {
    struct Case {
        const char* what;
        float contentHeight, dragUp, offset;
    };
    const Case cases[] = {
        {"a drag moves the content with the pointer", 600, 200, 200},
        {"tall content stops at its bottom end", 600, 1000, 300},
        {"tall content stops at its top end", 600, -500, 0},
        {"short content stays at the top", 100, 200, 0},
    };
    for (const auto& c : cases) {
        ScrollWorld w;
        w.content().setVerticalSize(c.contentHeight);
        w.drag(c.dragUp);
        EXPECT_FLOAT_EQ(w.content().anchored().y, c.offset) << c.what;
    }
}

TEST(UiScroll, ADragClicksNothingAndTheViewportClipsHits) {
    ScrollWorld w;
    int first = 0, far = 0;
    w.component<Button>("Shop/Scroll View/Viewport/Content/First").addHandler([&] { ++first; });
    w.component<Button>("Shop/Scroll View/Viewport/Content/Far").addHandler([&] { ++far; });
    w.content().setVerticalSize(600);
    w.frame();
    // "Far" lies below the viewport: the point is inside its rectangle but outside the mask.
    EXPECT_EQ(w.ui->hitTest({640, 650}), nullptr);
    w.click({640, 250}, {640, 250});
    EXPECT_EQ(first, 1);
    w.press({640, 250});
    w.moveTo({640, 150});
    w.release({640, 150});
    EXPECT_EQ(first, 1) << "a drag is not a click";
    // Scrolled to the end, "Far" is inside the viewport and clickable.
    w.drag(400);
    w.click({640, 350}, {640, 350});
    EXPECT_EQ(far, 1);
}

TEST(UiStack, ChildrenStandOneBelowTheOtherAndRestackWhenRowsComeAndGo) {
    UiTestWorld w("ui");
    w.load("scroll");
    w.frame();
    // Desc is window x 440..840, y 210..510; padding 10, spacing 5; rows 30, 50 and 20 high.
    auto top = [&](const char* row) { return w.ui->screenRect(w.at(row))->y; };
    EXPECT_FLOAT_EQ(top("Shop/Desc/Row1"), 220);
    EXPECT_FLOAT_EQ(top("Shop/Desc/Row2"), 255);
    EXPECT_FLOAT_EQ(top("Shop/Desc/Row3"), 310);
    EXPECT_FLOAT_EQ(w.ui->screenRect(w.at("Shop/Desc/Row2"))->x, 447) << "horizontal place kept";
    // A copy of the first row added at its place, and the first row destroyed (still in the tree
    // until the end of the frame): the stack skips it at once.
    Object& copy = w.world.instantiate(w.at("Shop/Desc/Row1"), &w.at("Shop/Desc"));
    copy.setName("Row4");
    w.world.destroy(&w.at("Shop/Desc/Row1"));
    w.ui->update(w.world);
    EXPECT_FLOAT_EQ(top("Shop/Desc/Row2"), 220);
    EXPECT_FLOAT_EQ(top("Shop/Desc/Row3"), 275);
    EXPECT_FLOAT_EQ(top("Shop/Desc/Row4"), 300);
}
