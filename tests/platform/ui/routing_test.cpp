// Pointer routing: which button a press and release reach, through overlaps, canvas groups that
// do not block input, graphics without buttons, inactive objects and canvas order.
#include <gtest/gtest.h>

#include <map>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "ui_test_world.h"

using namespace platform;
using platform::test::UiTestWorld;

namespace {

// Counts the clicks of every button of a canvas, by the button's path.
struct ClickLog {
    std::map<std::string, int> clicks;
    void watch(Object& root) {
        if (Button* b = root.get<Button>()) b->addHandler([this, path = root.path()] { ++clicks[path]; });
        for (std::size_t i = 0; i < root.childCount(); ++i) watch(*root.child(i));
    }
};

// The routing fixture at 1280x720: the canvas centre is window point (640, 360).
struct RoutingCase {
    const char* what;
    Vec2 down, up;
    const char* clicked;  // nullptr: nothing clicks
};

}  // namespace

TEST(UiRouting, PressAndReleaseReachTheTopmostButtonThatTakesInput) {
    const RoutingCase cases[] = {
        {"a press and a release on a button click it", {600, 360}, {600, 360}, "Menu/Lower"},
        {"moving within the button still clicks it", {560, 330}, {680, 390}, "Menu/Lower"},
        {"of two overlapping buttons the later one is on top", {715, 360}, {715, 360}, "Menu/Upper"},
        {"a press on one button and a release on another click nothing", {600, 360}, {850, 360}, nullptr},
        {"a release off every button clicks nothing", {600, 360}, {20, 20}, nullptr},
        {"a button under a group that does not block input is skipped", {240, 360}, {240, 360}, "Menu/Under"},
        {"a graphic without a button takes the click", {1040, 360}, {1040, 360}, nullptr},
        {"an image that is not a raycast target lets the click through",
         {640, 160},
         {640, 160},
         "Menu/DecalButton"},
        {"a child graphic clicks the button above it", {590, 560}, {590, 560}, "Menu/Parent"},
        {"a button that is not interactable passes the click up", {740, 560}, {740, 560}, "Menu/Parent"},
        {"an inactive object is not hit", {240, 560}, {240, 560}, "Menu/Shown"},
        {"a switched-off button is no handler", {1040, 560}, {1040, 560}, nullptr},
        {"nothing under the pointer", {20, 20}, {20, 20}, nullptr},
    };
    UiTestWorld w("ui");
    w.load("routing");
    ClickLog log;
    log.watch(w.at("Menu"));
    w.frame();
    for (const auto& c : cases) {
        log.clicks.clear();
        if (c.down == c.up) {
            Object* hit = w.ui->hitTest(c.down);
            EXPECT_EQ(hit ? hit->path() : "none", c.clicked ? c.clicked : "none") << c.what;
        }
        w.click(c.down, c.up);
        std::map<std::string, int> expected;
        if (c.clicked) expected[c.clicked] = 1;
        EXPECT_EQ(log.clicks, expected) << c.what;
    }
}

TEST(UiRouting, ShowingAGroupMakesItsButtonReachable) {
    UiTestWorld w("ui");
    w.load("routing");
    ClickLog log;
    log.watch(w.at("Menu"));
    // The game shows the ghost layer: now its button is on top of the one under it.
    auto& ghost = w.component<CanvasGroup>("Menu/Ghost");
    ghost.alpha = 1;
    ghost.blocksInput = true;
    w.click({240, 360}, {240, 360});
    EXPECT_EQ(log.clicks, (std::map<std::string, int>{{"Menu/Ghost/GhostButton", 1}}));
}

TEST(UiRouting, SortOrderThenSceneLoadOrderDecideWhichCanvasIsOnTop) {
    UiTestWorld w("ui");
    w.load("stacked_canvases");
    w.frame();
    // "Top" comes first in its file but has the higher sort order; the world canvas "Bars" lies
    // at the same place in its plane and takes no pointer input.
    EXPECT_EQ(w.ui->hitTest({640, 360}), &w.at("Top/Button"));
    w.load("later_canvas");
    w.frame();
    EXPECT_EQ(w.ui->hitTest({640, 360}), &w.at("Top/Button")) << "sort order beats load order";
    w.component<Canvas>("Top").sortOrder = -1;
    w.frame();
    EXPECT_EQ(w.ui->hitTest({640, 360}), &w.at("Late/Button"))
        << "same sort order: the later scene is on top";
}

TEST(UiRouting, QueriesBetweenFramesSeeTheWorldAsItIsNow) {
    // Queries between frames see the world as it is, not as the last frame left it.
    UiTestWorld w("ui");
    w.frame();
    EXPECT_EQ(w.ui->hitTest({640, 360}), nullptr);
    w.load("later_canvas");
    EXPECT_EQ(w.ui->hitTest({640, 360}), &w.at("Late/Button"));
    w.world.destroy(&w.at("Late"));
    EXPECT_EQ(w.ui->hitTest({640, 360}), nullptr) << "an object about to be destroyed takes no click";
    w.frame();
    EXPECT_EQ(w.ui->hitTest({640, 360}), nullptr);
}
