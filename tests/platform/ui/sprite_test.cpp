// Sprite resources: PNG files decoded to RGBA8, and files that are not images.
#include "platform/ui/sprite.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/driver_client.h"
#include "ui_test_world.h"

using namespace platform;

TEST(UiSprite, PngDecodesToRgbaAndABrokenFileIsAContentErrorNamingIt) {
    Resources resources(platform::test::fixtureDir("ui") + "/resources");
    auto dot = resources.loadOrThrow<Sprite>("Icons/dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->width, 2);
    EXPECT_EQ(dot->height, 1);
    EXPECT_EQ(dot->rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
    EXPECT_EQ(resources.loadOrThrow<Sprite>("Icons/missing"), nullptr);
    try {
        resources.loadOrThrow<Sprite>("Icons/broken");
        FAIL() << "a text file decoded as an image";
    } catch (const ContentError& e) {
        EXPECT_NE(e.file().find("Icons/broken.png"), std::string::npos) << e.what();
    }
}

TEST(UiSprite, OtherImageFormatsAreRefusedBeforeAnyDecoderSeesThem) {
    // A PPM header with no width once reached the decoder and then a copy from a null pointer.
    testing_support::TempDir dir;
    for (const std::string& bytes :
         {std::string("P6\n0 4\n255\n"), std::string("BM\x36\0\0\0", 6), std::string("")}) {
        std::ofstream(dir.path() / "pic.png", std::ios::binary) << bytes;
        Resources resources(dir.path());
        try {
            resources.loadOrThrow<Sprite>("pic");
            ADD_FAILURE() << "decoded " << bytes.size() << " bytes that are not a PNG";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.reason(), "is not a PNG image");
        }
    }
}
