// Frames that reuse what stood still, drawn for real in a window: while the camera stands, the
// still parts of the scene come from a copy of an earlier frame with its depths, and an unchanged
// interface from a picture of it. What moves or changes must still show where and as it is now,
// with the 3D pass at the window's size and at half of it, stretched under the interface.
//
// The Layers fixture (tests/fixtures/render): a flat sky, a blue wall in front of a red ball that
// stands at the left for a moment, then slides to the right behind the wall and back, a yellow
// tag in the world before the wall and another behind it, a half-white veil over the sky, a green
// sign that turns magenta one second in and a small plain square low at the left whose colour
// changes every frame, all in one canvas; over the veil's corner an orange pop-up of a canvas of
// its own that fades a little in and out, also changing every frame. So the veil and the sign,
// the canvas's still parts, are laid over from the picture while the square and the pop-up are
// drawn anew.
#include <gtest/gtest.h>

#include <string>

#include "support/driver_client.h"
#include "support/fixture_view.h"

using namespace platform;
using namespace testing_support;

namespace {

const std::string kFixtures = std::string(IRONPAW_TEST_FIXTURES) + "/render";

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb at(const Picture& p, Vec3 pixel) {
    const unsigned char* c = p.at(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    return {c[0], c[1], c[2]};
}

void expectNear(Rgb seen, Rgb want, int tolerance, const std::string& what) {
    EXPECT_NEAR(seen.r, want.r, tolerance) << what;
    EXPECT_NEAR(seen.g, want.g, tolerance) << what;
    EXPECT_NEAR(seen.b, want.b, tolerance) << what;
}

bool reddish(Rgb c) {
    return c.r > 150 && c.g < 90 && c.b < 90;
}
bool bluish(Rgb c) {
    return c.b > 120 && c.r < 100 && c.b > c.g + 40;
}
bool yellowish(Rgb c) {
    return c.r > 200 && c.g > 170 && c.b < 90;
}

// The 3D pass's share of the window.
class RetainedFrames : public ::testing::TestWithParam<const char*> {
protected:
    RetainedFrames() {
        setenv("IRONPAW_ASSETS_DIR", kFixtures.c_str(), 1);
        game_ = std::make_unique<DriverClient>(
            std::vector<std::string>{"--data-dir", dir_.path().string(), "--scene", "Layers",
                                     "--render-scale", GetParam()},
            true);
        unsetenv("IRONPAW_ASSETS_DIR");
    }
    Picture shot(const std::string& name) {
        auto file = dir_.path() / (name + ".png");
        game_->ok({{"cmd", "screenshot"}, {"file", file.string()}});
        return readPng(file);
    }
    Vec3 sliderPixel() {
        const Json p = game_->get("Slider")["position"];
        return view_.pixelOf({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
    }

    TempDir dir_;
    FixtureView view_{"Layers"};
    std::unique_ptr<DriverClient> game_;
};

TEST_P(RetainedFrames, AMovingPartShowsWhereItIsNowAndHidesBehindStillOnes) {
    const Vec3 wall = view_.pixelOf({0, 1, -1.15f});
    const Vec3 tag = view_.pixelOf({0, 1.6f, -1.5f}), hiddenTag = view_.pixelOf({0, 0.6f, 0});
    // Game seconds to step before each look: the ball standing at the left (still, so it is
    // kept with the wall) and, once it moves, left of the wall, behind it, right of it, and back
    // behind it and to the left on its way back.
    const struct {
        double step;
        bool hidden;
        const char* where;
    } looks[] = {{0.5, false, "standing at the left"},
                 {0.6, false, "left of the wall"},
                 {0.5, true, "behind the wall"},
                 {0.6, false, "right of the wall"},
                 {1.4, true, "behind the wall on the way back"},
                 {0.6, false, "left again"}};
    Vec3 before{-1, -1, 0};
    for (const auto& look : looks) {
        game_->step(look.step);
        const Vec3 ball = sliderPixel();
        const Picture p = shot(look.where);
        ASSERT_EQ(p.width, 1280);
        const Rgb seen = at(p, ball);
        const std::string seenText =
            std::to_string(seen.r) + "," + std::to_string(seen.g) + "," + std::to_string(seen.b);
        if (look.hidden) {
            EXPECT_TRUE(bluish(seen)) << "the wall hides the ball " << look.where << ": " << seenText;
        } else {
            EXPECT_TRUE(reddish(seen)) << "the ball shows " << look.where << ": " << seenText;
        }
        EXPECT_TRUE(bluish(at(p, wall))) << "the wall stands " << look.where;
        EXPECT_TRUE(yellowish(at(p, tag))) << "the tag before the wall shows " << look.where;
        EXPECT_TRUE(bluish(at(p, hiddenTag))) << "the wall hides the tag behind it " << look.where;
        if (before.x >= 0 && std::abs(before.x - ball.x) > 120) {
            EXPECT_FALSE(reddish(at(p, before)))
                << "nothing of the ball is left where it was, " << look.where;
        }
        before = ball;
    }
}

TEST_P(RetainedFrames, TheInterfaceShowsWhatChangedAndBlendsAsDrawn) {
    const Vec3 veil{140, 100, 0}, sign{1140, 100, 0}, sky{640, 60, 0}, popUp{220, 100, 0};
    const Rgb skyColour{0x5b, 0x8f, 0xd6};
    // Half white over the flat sky, worked out as the blend of the two.
    const float a = 128.0f / 255.0f;
    auto over = [&](int s) { return static_cast<int>(255 * a + static_cast<float>(s) * (1 - a) + 0.5f); };
    const Rgb veiled{over(skyColour.r), over(skyColour.g), over(skyColour.b)};
    // Before the sign turns, just after, and long after (its picture then reused frame after frame).
    const struct {
        double step;
        Rgb sign;
        const char* when;
    } looks[] = {{0.5, {32, 191, 64}, "before the turn"},
                 {0.55, {230, 51, 179}, "just after the turn"},
                 {1.0, {230, 51, 179}, "long after the turn"}};
    for (const auto& look : looks) {
        game_->step(look.step);
        const Picture p = shot(look.when);
        ASSERT_EQ(p.width, 1280);
        expectNear(at(p, sky), skyColour, 2, std::string("the bare sky, ") + look.when);
        expectNear(at(p, veil), veiled, 3, std::string("the veil, ") + look.when);
        expectNear(at(p, sign), look.sign, 3, std::string("the sign, ") + look.when);
        // Orange at an alpha of 0.98 to 1, over the veil.
        const Rgb onTop = at(p, popUp);
        EXPECT_GT(onTop.r, 240) << "the pop-up over the veil, " << look.when;
        EXPECT_NEAR(onTop.g, 128, 6) << "the pop-up over the veil, " << look.when;
        EXPECT_LT(onTop.b, 20) << "the pop-up over the veil, " << look.when;
    }
}

TEST_P(RetainedFrames, WhatChangesIsDrawnOverThePictureOfTheStillPartsUnderIt) {
    // Before the ball starts to move, only the square and the pop-up change from frame to frame.
    auto stats = [&] { return game_->ok({{"cmd", "render_stats"}})["value"]; };
    game_->step(0.2);
    // A capture draws the frame once more as it stands, the pop-up too; the second finds the
    // whole interface in the picture.
    shot("standing");
    shot("standing again");
    const Json still = stats();
    game_->step(0.2);
    const Json changing = stats();
    EXPECT_EQ(changing["drawCalls"].get<int>(), still["drawCalls"].get<int>() + 1)
        << "the picture of the still parts, and the square and the pop-up drawn over it in one draw";
    EXPECT_EQ(changing["triangles"].get<long>(), still["triangles"].get<long>() + 4)
        << "two quads drawn anew: none of the veil's or the sign's, which stand in the same canvas";
}

INSTANTIATE_TEST_SUITE_P(AtScales, RetainedFrames, ::testing::Values("1", "0.5"),
                         [](const auto& info) { return std::string(info.param) == "1" ? "Full" : "Half"; });

}  // namespace
