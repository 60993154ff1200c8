// The house adverts in a small world with the interface system: loads that end after their delay
// in real time, the banner in the top strip over everything, the card that holds the pointer until
// its close button is pressed, the pictures, and the objects' lifetimes across scene changes.
#include "platform/ads/house_ad_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ads/house_adverts.h"
#include "platform/app/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_system.h"

using namespace platform;

namespace {

// Runs the house adverts inside HouseWorld, a complete small world with input, layout and one game
// button underneath. A test makes a banner or fullscreen unit through the client, calls load and
// show on it, advances frames, then looks objects up by path to read their rectangle, sprite or
// presence in the draw list. Loads and object removal take effect as frames run, so the checks
// follow a call to frames, click or loadNow. HouseWorld installs its world and resources as the
// current ones and clears both at the end, so the tests keep one alive at a time.
constexpr float kFrame = 1.0f / 60;

// A world whose first scene holds a game screen: one button that covers the whole window.
struct HouseWorld {
    explicit HouseWorld(int width = 1280, int height = 720,
                        std::filesystem::path resourceDir = assetsDirectory() / "resources")
        : resources(std::move(resourceDir)) {
        input = &world->addSystem(std::make_unique<Input>());
        ui = &world->addSystem(std::make_unique<UiSystem>());
        world->screen() = {width, height};
        // The client below is given only the world, so the resource directory a test chooses
        // reaches it through the current Resources, not as an argument.
        World::setCurrent(world.get());
        Resources::setCurrent(&resources);
        Scene& boot = world->addScene(std::make_unique<Scene>("Boot"));
        Object& screen = world->createObject("Screen", nullptr, &boot);
        screen.add<Canvas>();
        Object& under = world->createObject("Under", &screen);
        auto& l = under.add<RectLayout>();
        l.anchorMin = {0, 0};
        l.anchorMax = {1, 1};
        l.setSize({0, 0});
        under.add<Image>();
        // The handler keeps this pointer, so a HouseWorld must stay at its address; the unique_ptr
        // members and the declared destructor rule out copying and moving it.
        under.add<Button>().addHandler([this] { ++underClicks; });
        client = std::make_unique<HouseAdClient>(*world);
    }
    ~HouseWorld() {
        // The client goes while its world still exists. Tests that have already released either
        // one get here with an empty pointer, on which reset does nothing.
        client.reset();
        world.reset();
        World::setCurrent(nullptr);
        Resources::setCurrent(nullptr);
    }

    void frames(float seconds) {
        // Rounds to the nearest whole frame, so a quotient just under an integer does not lose
        // one: 0.1 s gives 6 frames, kFrame gives 1. Less than half a frame runs nothing.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world->frame(kFrame);
    }
    // Press and release go into separate frames, so the interface sees the button held in one and
    // let go in the next. A click therefore advances the world by two frames.
    void click(Vec2 p) {
        input->queuePointerMove(p);
        input->queuePointerButton(true);
        world->frame(kFrame);
        input->queuePointerButton(false);
        world->frame(kFrame);
    }
    Rect rectOf(const std::string& path) {
        // Lays the interface out first, so the rectangle is current even when no frame has run
        // since the last change. A missing object fails the test and gives an empty Rect instead
        // of stopping it.
        ui->update(*world);
        Object* o = world->find(path);
        EXPECT_NE(o, nullptr) << path;
        auto r = o ? ui->screenRect(*o) : std::nullopt;
        return r ? *r : Rect{};
    }
    // Whether an image of the object at `path` is in this frame's draw list.
    bool drawn(const std::string& path) {
        // The draw list is rebuilt here, and a missing object simply counts as not drawn, which
        // lets tests ask about cards that have been removed or never shown.
        ui->update(*world);
        Object* o = world->find(path);
        for (const UiDraw& d : ui->draws())
            if (o && d.object == o && d.image) return true;
        return false;
    }
    // The name of the button a click at `p` would reach, or "none".
    std::string buttonAt(Vec2 p) {
        // Unlike rectOf and drawn, this asks for no update, so run a frame after showing or hiding
        // something before calling it.
        Object* o = ui->hitTest(p);
        return o ? o->name() : "none";
    }
    // The sprite of the image at `path`, or "(no image)".
    std::string spriteAt(const std::string& path) {
        Object* o = world->find(path);
        Image* image = o ? o->get<Image>() : nullptr;
        return image ? image->sprite : "(no image)";
    }
    template <class Unit>
    void loadNow(Unit& unit) {
        // The two spare frames carry the clock past the delay despite rounding. Success is not
        // checked, so the failure test can use this too.
        unit.load(AdRequest{});
        frames(house::kLoadSeconds + 2 * kFrame);
    }

    Resources resources;
    std::unique_ptr<World> world = std::make_unique<World>();
    Input* input = nullptr;
    UiSystem* ui = nullptr;
    std::unique_ptr<HouseAdClient> client;
    int underClicks = 0;
};

}  // namespace

TEST(AdHouse, ALoadEndsAfterItsDelayInRealTimeAtAnyTimeScale) {
    // Scale 0 stops scaled time altogether, so a load that counted scaled time would never end in
    // the second round.
    for (float scale : {1.0f, 0.0f}) {
        HouseWorld w;
        w.world->time().timeScale = scale;
        auto ad = w.client->createFullscreen("f");
        int loaded = 0;
        ad->addLoadedListener([&](AdUnit&, const AdEventArgs&) { ++loaded; });
        ad->load(AdRequest{});
        w.frames(0.25f);
        ad->load(AdRequest{});  // already pending: the load is not started over
        // Together with the 0.25 s above this stops three frames short of the delay. The four
        // frames that follow pass it by one, while a load restarted by the second call would still
        // need about 15 more.
        w.frames(house::kLoadSeconds - 0.25f - 3 * kFrame);
        EXPECT_EQ(loaded, 0) << "time scale " << scale;
        EXPECT_TRUE(ad->loadPending());
        w.frames(4 * kFrame);
        EXPECT_EQ(loaded, 1) << "time scale " << scale;
        EXPECT_TRUE(ad->ready());
        w.frames(2);
        EXPECT_EQ(loaded, 1) << "one load, one event";
    }
}

TEST(AdHouse, TheBannerIsDrawnInTheTopStripOverTheGameAndHiddenAgain) {
    struct Case {
        const char* what;
        int width, height;
        AdSize size;
        Rect strip;  // window pixels
    };
    // The standard strip is centred: (1280 - 728) / 2 = 276. Doubling the window doubles
    // everything, with (2560 - 1456) / 2 = 552, whereas extra width alone leaves the height at 90.
    const Case cases[] = {
        {"standard size, reference window", 1280, 720, AdSize::standard(), {276, 0, 728, 90}},
        {"standard size, window twice as large", 2560, 1440, AdSize::standard(), {552, 0, 1456, 180}},
        {"full width, reference window", 1280, 720, AdSize::fullWidth(), {0, 0, 1280, 90}},
        {"full width, a wider window", 1600, 720, AdSize::fullWidth(), {0, 0, 1600, 90}},
    };
    for (const Case& c : cases) {
        HouseWorld w(c.width, c.height);
        auto banner = w.client->createBanner("b", c.size, AdPosition::Top);
        // The middle of the strip, whose top is at 0; in the first case this is (640, 45).
        float midX = c.strip.x + c.strip.width / 2, midY = c.strip.height / 2;

        banner->show();
        w.frames(0.1f);
        EXPECT_FALSE(w.drawn("HouseAds/Banner/Strip/Picture")) << c.what << ": nothing to show before a load";
        EXPECT_FALSE(w.client->bannerVisible()) << c.what;

        // show was called before this load and is not repeated: the banner remembers it and
        // appears once it has a picture.
        w.loadNow(*banner);
        EXPECT_TRUE(w.client->bannerVisible()) << c.what;
        EXPECT_TRUE(w.drawn("HouseAds/Banner/Strip/Picture")) << c.what;
        EXPECT_EQ(w.rectOf("HouseAds/Banner/Strip"), c.strip) << c.what;
        EXPECT_EQ(w.buttonAt({midX, midY}), "none") << c.what << ": the banner is above the game's button";
        // Only the strip blocks the pointer; at half the window's height the game's button is
        // still reached.
        EXPECT_EQ(w.buttonAt({midX, static_cast<float>(c.height) / 2}), "Under") << c.what;

        banner->hide();
        w.frames(kFrame);
        EXPECT_FALSE(w.client->bannerVisible()) << c.what;
        EXPECT_FALSE(w.drawn("HouseAds/Banner/Strip/Picture")) << c.what;
        EXPECT_EQ(w.buttonAt({midX, midY}), "Under") << c.what;
    }
}

TEST(AdHouse, TheCardHoldsThePointerUntilItsCloseButtonIsPressed) {
    HouseWorld w;
    auto ad = w.client->createFullscreen("f");
    ad->show();  // not loaded: no card
    w.frames(kFrame);
    EXPECT_FALSE(w.drawn("HouseAds/Card/Backdrop/Panel"));

    w.loadNow(*ad);
    ad->show();
    w.frames(kFrame);
    EXPECT_EQ(w.client->fullscreenShown(), 1);
    EXPECT_TRUE(w.drawn("HouseAds/Card/Backdrop/Panel"));
    // Centred in the window: (1280 - 800) / 2 = 240 and (720 - 480) / 2 = 120.
    EXPECT_EQ(w.rectOf("HouseAds/Card/Backdrop/Panel"), (Rect{240, 120, 800, 480}));
    for (Vec2 p : {Vec2{640, 360}, Vec2{20, 700}, Vec2{1260, 20}}) w.click(p);  // the card, and around it
    EXPECT_EQ(w.underClicks, 0) << "nothing below the card can be pressed";

    Rect close = w.rectOf("HouseAds/Card/Backdrop/Panel/Close");
    // The button sits 18 pixels in from the panel's top right corner, at (966, 138), so the click
    // below lands on (994, 166).
    EXPECT_EQ(close, (Rect{240 + 800 - 18 - 56, 120 + 18, 56, 56}));
    w.click(close.center());
    EXPECT_FALSE(w.drawn("HouseAds/Card/Backdrop/Panel"));
    EXPECT_EQ(w.underClicks, 0) << "the close button's click is its own";
    w.click({640, 360});
    EXPECT_EQ(w.underClicks, 1) << "closed, the card no longer holds the pointer";

    ad->show();  // the advert was used up
    w.frames(kFrame);
    EXPECT_FALSE(w.drawn("HouseAds/Card/Backdrop/Panel"));
    // This counts cards shown so far, not cards on screen: it stays 1 after closing, and a refused
    // show does not raise it.
    EXPECT_EQ(w.client->fullscreenShown(), 1);
}

TEST(AdHouse, ThePicturesAreOursAndEachLoadTakesTheNextOne) {
    Resources resources(assetsDirectory() / "resources");
    struct Set {
        std::span<const char* const> paths;
        int width, height;
    };
    const Set sets[] = {
        {house::kBannerPictures, 728, 90},
        {house::kCardPictures, 800, 480},
        {std::span<const char* const>(&house::kClosePicture, 1), 64, 64},
    };
    for (const Set& s : sets)
        for (const char* path : s.paths) {
            auto sprite = resources.load<Sprite>(path);
            ASSERT_NE(sprite, nullptr) << path;
            EXPECT_EQ(sprite->width, s.width) << path;
            EXPECT_EQ(sprite->height, s.height) << path;
        }

    HouseWorld w;
    auto banner = w.client->createBanner("b", AdSize::standard(), AdPosition::Top);
    banner->show();
    // One load more than there are pictures, so the last round wraps to index 0. The banner stays
    // on show, and each load swaps its picture in place.
    for (std::size_t i = 0; i < house::kBannerPictures.size() + 1; ++i) {
        w.loadNow(*banner);
        EXPECT_EQ(w.spriteAt("HouseAds/Banner/Strip/Picture"),
                  house::kBannerPictures[i % house::kBannerPictures.size()])
            << "load " << i;
    }
}

TEST(AdHouse, ALoadFailsWhenItsPictureIsMissing) {
    // This fixture directory lacks the advert pictures, so the load has to report failure through
    // the listener instead of becoming ready.
    HouseWorld w(1280, 720, std::filesystem::path(IRONPAW_TEST_FIXTURES) / "ui" / "resources");
    auto ad = w.client->createFullscreen("f");
    std::string reason;
    ad->addFailedListener([&](AdUnit&, const AdEventArgs& a) { reason = a.reason; });
    w.loadNow(*ad);
    EXPECT_FALSE(ad->ready());
    EXPECT_NE(reason.find("missing"), std::string::npos) << reason;
}

TEST(AdHouse, TheObjectsLiveInTheFirstSceneAndNothingDanglesWhenScenesGo) {
    HouseWorld w;
    auto banner = w.client->createBanner("b", AdSize::standard(), AdPosition::Top);
    auto ad = w.client->createFullscreen("f");
    ASSERT_NE(w.client->root(), nullptr);
    EXPECT_EQ(w.client->root()->scene()->name(), "Boot");

    // A later scene coming and going does not touch them.
    w.world->setSceneSource([](const std::string& name) { return std::make_unique<Scene>(name); });
    // Hub is added after Boot, so Boot remains the first scene and keeps the advert objects.
    w.world->loadScene("Hub");
    w.frames(kFrame);
    w.world->unloadScene("Hub");
    w.frames(kFrame);
    EXPECT_NE(w.world->find("HouseAds/Banner"), nullptr);

    // Releasing a unit takes its objects with it by the end of the frame.
    ad.reset();
    w.frames(kFrame);
    EXPECT_EQ(w.world->find("HouseAds/Card"), nullptr);

    // Should the first scene go, a banner on show comes back in the next first scene.
    banner->show();
    w.loadNow(*banner);
    w.world->unloadAllScenes();
    // No frame runs between the unload and these checks, so the client must notice at once that
    // its objects are gone.
    EXPECT_EQ(w.client->root(), nullptr);
    EXPECT_FALSE(w.client->bannerVisible());
    w.world->addScene(std::make_unique<Scene>("Boot"));
    w.frames(kFrame);
    EXPECT_TRUE(w.client->bannerVisible());
    // The picture belongs to the unit's last load, not to the destroyed objects. Rebuilding takes
    // no new one, or index 1 would appear here.
    EXPECT_EQ(w.spriteAt("HouseAds/Banner/Strip/Picture"), house::kBannerPictures[0])
        << "with the picture it had";

    // The world may go before the client, and the units after both.
    w.world.reset();
    // Nothing is asserted from here on: the calls only have to return without touching the
    // destroyed world or client.
    banner->show();
    banner->load(AdRequest{});
    w.client.reset();
    banner.reset();
}

TEST(AdHouse, AClientThatGoesTakesItsObjectsWithIt) {
    HouseWorld w;
    auto banner = w.client->createBanner("b", AdSize::standard(), AdPosition::Top);
    banner->show();
    w.loadNow(*banner);
    w.client.reset();
    // The objects leave the world during a frame, so the lookup has to wait for one.
    w.frames(kFrame);
    EXPECT_EQ(w.world->find("HouseAds"), nullptr);
    banner->hide();
    banner.reset();
    w.frames(1);  // its System keeps running without a client
}
