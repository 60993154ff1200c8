// Drawing for real, in a window on a virtual display: a 3D stage and an interface panel are
// captured and checked for what a player would see.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "support/driver_client.h"
#include "support/scene_capture.h"

using namespace testing_support;

namespace {

const std::string kFixtures = std::string(IRONPAW_TEST_FIXTURES) + "/render";

// How much the pixels of a region vary: 0 for a flat colour.
double spread(const Picture& p, int x0, int y0, int x1, int y1) {
    double sum = 0, sq = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* c = p.at(x, y);
            double l = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
            sum += l;
            sq += l * l;
            ++n;
        }
    double mean = sum / n;
    return std::sqrt(std::max(0.0, sq / n - mean * mean));
}

TEST(RenderE2E, TheStageIsDrawnWithSkyGroundAndShapes) {
    TempDir dir;
    Picture p = captureFixtureScene("render", "Stage", dir);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    const unsigned char* sky = p.at(640, 20);
    const unsigned char* ground = p.at(640, 700);
    EXPECT_GT(sky[2], sky[0]) << "the sky is blue at the top";
    EXPECT_GT(ground[1], ground[2]) << "the ground is green at the bottom";
    EXPECT_GT(spread(p, 300, 250, 1000, 500), 20) << "the shapes in the middle are lit and shaded";
}

TEST(RenderE2E, TextAreasHoldGlyphsAndPanelsTheirColours) {
    TempDir dir;
    Picture p = captureFixtureScene("render", "Panel", dir);
    ASSERT_EQ(p.width, 1280);
    // The title strip and the body text of the panel show glyph edges; an empty part of the panel does not.
    EXPECT_GT(spread(p, 70, 140, 370, 175), 25);
    EXPECT_GT(spread(p, 64, 200, 360, 290), 25);
    EXPECT_LT(spread(p, 80, 400, 360, 440), 6);
    const unsigned char* button = p.at(1000, 640);
    EXPECT_GT(button[0], 180) << "the play button is amber";
    EXPECT_LT(button[2], 120);
}

// Rounded corners come from painted masks, mirrored for each corner: the very corner of the
// outlined panel shows what lies behind it, its edges the outline, and inside each corner its fill.
TEST(RenderE2E, EachCornerOfARoundedPanelIsRoundedTheRightWay) {
    TempDir dir;
    Picture p = captureFixtureScene("render", "Panel", dir);
    ASSERT_EQ(p.width, 1280);
    // The panel lies from (40, 120) to (400, 600), with corners of 24 pixels and an outline of 3
    // (#e8b86a) over a brown fill.
    auto isBackdrop = [&](int x, int y) {
        const unsigned char* c = p.at(x, y);
        return c[0] < 40 && c[1] < 40 && c[2] < 50;
    };
    auto isOutline = [&](int x, int y) {
        const unsigned char* c = p.at(x, y);
        return std::abs(c[0] - 232) < 12 && std::abs(c[1] - 184) < 12 && std::abs(c[2] - 106) < 12;
    };
    auto isFill = [&](int x, int y) {
        const unsigned char* c = p.at(x, y);
        return c[0] > c[2] + 20 && c[0] < 120 && !isOutline(x, y);
    };
    struct Corner {
        const char* name;
        int x, y, inX, inY;  // the corner's pixel and the way into the panel
    } corners[] = {{"top left", 41, 121, 1, 1},
                   {"top right", 398, 121, -1, 1},
                   {"bottom left", 41, 598, 1, -1},
                   {"bottom right", 398, 598, -1, -1}};
    for (const Corner& c : corners) {
        EXPECT_TRUE(isBackdrop(c.x, c.y)) << c.name << ": the very corner is cut off";
        EXPECT_TRUE(isOutline(c.x + 26 * c.inX, c.y)) << c.name << ": the edge past the arc is outlined";
        EXPECT_TRUE(isOutline(c.x, c.y + 26 * c.inY)) << c.name << ": so is the other edge";
        EXPECT_TRUE(isFill(c.x + 11 * c.inX, c.y + 11 * c.inY)) << c.name << ": inside the arc, the fill";
    }
}

// Interface pictures share packed textures: each must still show its own pixels, the right way up,
// up to its edges and drawn much smaller than it is; a picture too large to pack keeps its own.
TEST(RenderE2E, PackedPicturesShowTheirOwnPixels) {
    TempDir dir;
    Picture p = captureFixtureScene("render", "Sprites", dir);
    ASSERT_EQ(p.width, 1280);
    struct Probe {
        int x, y;
        int r, g, b;
        const char* what;
    };
    const Probe probes[] = {
        {150, 150, 255, 0, 0, "the quadrants' top left is red"},
        {250, 150, 0, 255, 0, "their top right green"},
        {150, 250, 0, 0, 255, "their bottom left blue"},
        {250, 250, 255, 255, 255, "their bottom right white"},
        {100, 100, 255, 0, 0, "red up to the picture's corner"},
        {405, 103, 255, 0, 0, "drawn at a third of its size, still red at the top left"},
        {419, 112, 255, 255, 255, "and white at the bottom right"},
        {680, 148, 255, 220, 0, "a second picture shows its own yellow"},
        {600, 130, 255, 220, 0, "up to its edge"},
        {1000, 250, 255, 0, 255, "a large picture shows its magenta"},
    };
    for (const Probe& q : probes) {
        const unsigned char* c = p.at(q.x, q.y);
        EXPECT_NEAR(c[0], q.r, 40) << q.what;
        EXPECT_NEAR(c[1], q.g, 40) << q.what;
        EXPECT_NEAR(c[2], q.b, 40) << q.what;
    }
}

TEST(RenderE2E, WithoutADisplayTheGameSaysSoAndStops) {
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    TempDir dir;
    RunResult r = runBinary({"--frames", "1", "--data-dir", dir.path().string()});
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("xvfb-run"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(RenderE2E, TheDriverCapturesFramesInAWindowAndRefusesHeadless) {
    TempDir dir;
    {
        DriverClient headless({"--data-dir", (dir.path() / "a").string()});
        Json a = headless.send({{"cmd", "screenshot"}, {"file", (dir.path() / "x.png").string()}});
        EXPECT_EQ(a["ok"], false);
    }
    setenv("IRONPAW_ASSETS_DIR", kFixtures.c_str(), 1);
    DriverClient game({"--data-dir", (dir.path() / "b").string(), "--scene", "Stage"}, true);
    unsetenv("IRONPAW_ASSETS_DIR");
    game.step(0.2);
    auto file = dir.path() / "shot.png";
    game.ok({{"cmd", "screenshot"}, {"file", file.string()}});
    Picture p = readPng(file);
    EXPECT_EQ(p.width, 1280);
    EXPECT_GT(spread(p, 300, 250, 1000, 500), 20);
}

}  // namespace

namespace {

TEST(RenderE2E, TheHubAsThePlayerSeesItAtLaunch) {
    TempDir dir;
    auto file = dir.path() / "hub.png";
    RunResult r = runBinary({"--frames", "150", "--screenshot", file.string(), "--data-dir",
                             (dir.path() / "data").string(), "--ads", "none"},
                            "", 120, true);
    ASSERT_EQ(r.status, 0) << r.err;
    Picture p = readPng(file);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    EXPECT_GT(spread(p, 0, 0, 1280, 720), 20) << "not blank";
    // Text areas hold glyph pixels: the level caption of the statistics panel and the play button.
    EXPECT_GT(spread(p, 40, 120, 200, 155), 20);
    EXPECT_GT(spread(p, 1030, 635, 1150, 680), 20);
}

TEST(RenderE2E, AClickOnASlotButtonInTheWindowLandsOnIt) {
    TempDir dir;
    DriverClient game({"--data-dir", dir.path().string(), "--ads", "none"}, true);
    game.step(3);
    EXPECT_EQ(game.ok({{"cmd", "click"}, {"path", "HubCanvas/Right/head"}})["hit"], "HubCanvas/Right/head");
    // The slot's menu covers the slot buttons until its back button closes it.
    game.step(1);
    EXPECT_EQ(game.ok({{"cmd", "click"}, {"path", "HubCanvas/Back"}})["hit"], "HubCanvas/Back");
    game.step(1);
    EXPECT_EQ(game.ok({{"cmd", "click"}, {"path", "HubCanvas/Right/item3"}})["hit"], "HubCanvas/Right/item3");
}

}  // namespace
