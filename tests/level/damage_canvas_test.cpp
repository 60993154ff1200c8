// The fight's pop-ups: what a hit's numbers show, where a pop-up stands on the screen, and the
// pop-ups going once their clip ended or their objects are gone.
#include "level/damage_canvas.h"

#include <gtest/gtest.h>

#include "level/fight_fixture.h"
#include "platform/anim/animation_system.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"

using namespace platform;

namespace {

// Drives the pop-up calls directly, without playing a fight, and reads the result back from the
// end of `DamageCanvas::objects`, where the latest pop-up stands. Expected positions are computed
// separately through the level camera and compared with the pop-up's anchored position. The
// derived fixture at the end repeats this with `animated` set, to follow one pop-up through its
// clip and into its next use.
class DamageCanvasTest : public FightLevelTest {
protected:
    void SetUp() override {
        FightLevelTest::SetUp();
        lookPastTheBear();
    }
    // Needs at least one pop-up in the list: `back()` on an empty vector is undefined, so call it
    // only after a show.
    static Object& newest() { return *DamageCanvas::objects.back(); }
    static std::string label(Object& popup, const char* name) {
        return popup.childNamed(name)->get<TextLabel>()->text;
    }
    // Where the level camera sees `p`, in canvas units from the screen's centre.
    static Vec2 seenAt(Vec3 p) {
        // Viewport coordinates run from 0 to 1, so subtracting 0.5 moves the origin to the centre
        // before scaling to 1280 by 720. A point seen at (0.75, 0.5) becomes (320, 0).
        Vec3 v = Player::cameraObj->worldToViewportPoint(p);
        return {(v.x - 0.5f) * 1280, (v.y - 0.5f) * 720};
    }
};

TEST_F(DamageCanvasTest, AHitShowsWhatItTookAndOnlyThat) {
    struct Case {
        int health, shield;
        const char *shownHealth, *shownShield;
    };
    // A loss of zero must give an empty text, not "-0"; the cases cover each side being zero and
    // both being shown.
    const Case cases[] = {{0, 3, "", "-3"}, {4, 3, "-4", "-3"}, {5, 0, "-5", ""}};
    const Vec3 at{1, fight_fixture::kGround, -6};
    for (const Case& c : cases) {
        DamageCanvas::show(at, c.health, c.shield);
        ASSERT_FALSE(DamageCanvas::objects.empty());
        Object& popup = newest();
        EXPECT_EQ(label(popup, "Health"), c.shownHealth) << c.health << "/" << c.shield;
        EXPECT_EQ(label(popup, "Shield"), c.shownShield) << c.health << "/" << c.shield;
        EXPECT_TRUE(popup.activeSelf());
        EXPECT_EQ(popup.parent(), DamageCanvas::canvas.get());
    }
    Vec2 placed = newest().get<RectLayout>()->anchored();
    EXPECT_NEAR(placed.x, seenAt(at).x, 1e-3f);
    EXPECT_NEAR(placed.y, seenAt(at).y, 1e-3f);
}

TEST_F(DamageCanvasTest, ARewardStandsOverTheBear) {
    DamageCanvas::showReward(15, 8);
    Object& popup = newest();
    EXPECT_EQ(label(popup, "Coins"), "+15");
    EXPECT_EQ(label(popup, "XP"), "+8");
    Vec2 placed = popup.get<RectLayout>()->anchored();
    Vec2 bear = seenAt(Player::model->position());
    EXPECT_NEAR(placed.x, bear.x, 1e-3f);
    EXPECT_NEAR(placed.y, bear.y, 1e-3f);
    // Guards the two checks above: with the bear at the centre, a pop-up left unplaced at (0, 0)
    // would pass them too.
    EXPECT_GT(std::abs(bear.y), 10.0f) << "the camera should not see the bear at the centre";
}

TEST_F(DamageCanvasTest, PopupsWhoseObjectsAreGoneAreDroppedAtTheNextFixedStep) {
    DamageCanvas::show({0, 0, 0}, 1, 0);
    DamageCanvas::show({0, 0, 0}, 2, 0);
    DamageCanvas::showReward(3, 4);
    ASSERT_EQ(DamageCanvas::objects.size(), 3u);
    Object* kept = DamageCanvas::objects[0].get();
    world.destroy(DamageCanvas::objects[1].get());
    world.destroy(DamageCanvas::objects[2].get());
    // A frame of zero length leaves the list at three entries; the fixed step after it drops the
    // two destroyed ones and keeps the first.
    world.frame(0);
    EXPECT_EQ(DamageCanvas::objects.size(), 3u);
    steps(1);
    ASSERT_EQ(DamageCanvas::objects.size(), 1u);
    EXPECT_EQ(DamageCanvas::objects[0].get(), kept);
}

class AnimatedDamageCanvasTest : public DamageCanvasTest {
protected:
    // Set in the constructor because googletest runs it before `SetUp`.
    AnimatedDamageCanvasTest() { animated = true; }
};

TEST_F(AnimatedDamageCanvasTest, APopupRisesUntilItsClipEndsAndThenGoes) {
    // Counted before the first pop-up, so that one created on demand would show up in the final
    // comparison.
    const std::size_t children = DamageCanvas::canvas->childCount();
    DamageCanvas::show({0, 0, 0}, 1, 0);
    Object* popup = DamageCanvas::objects.back().get();
    const float start = popup->get<RectLayout>()->anchored().y;
    world.frame(0.2f);
    EXPECT_GT(popup->get<RectLayout>()->anchored().y, start);
    // 40 frames of 0.02 add 0.8 s to the 0.2 s already played, 1 s in all.
    for (int i = 0; i < 40; ++i) world.frame(0.02f);  // past the clip's half second
    EXPECT_TRUE(DamageCanvas::objects.empty());
    EXPECT_FALSE(popup->activeInHierarchy()) << "put away, out of sight";
    DamageCanvas::show({0, 0, 0}, 2, 0);
    EXPECT_EQ(DamageCanvas::objects.back().get(), popup) << "and shown again for the next number";
    EXPECT_TRUE(popup->activeInHierarchy());
    EXPECT_EQ(DamageCanvas::canvas->childCount(), children) << "a fight makes no new pop-up objects";
}

}  // namespace
