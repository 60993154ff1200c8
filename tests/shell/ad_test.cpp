// The advertising controller against the scripted client: its set-up, the banner's show and hide,
// the full-screen advert at a level's end, and the reload check on fixed-step time.
#include "shell/ad.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ads/scripted_ad_client.h"
#include "platform/core/world.h"
#include "shell/ad_state.h"

using namespace platform;

namespace {

// A world whose first scene carries the controller, with Ad's class-level state as at the start
// of a run and the scripted client running. The fixed step is 0.25 s, which sums exactly.
class AdController : public ::testing::Test {
protected:
    // The class-level state is cleared first, because statics survive from one test to the next in
    // the same process. The client and the world are in place before a test creates the
    // controller, whose set-up uses both.
    void SetUp() override {
        reset();
        setAdClient(&client);
        World::setCurrent(&world);
        world.time().fixedDeltaTime = kStep;
    }
    // The scenes go first, while the world and the client are still current. The adverts sit in
    // statics that outlive the fixture, so they are released here, before the client member is
    // destroyed.
    void TearDown() override {
        world.unloadAllScenes();
        reset();
        setAdClient(nullptr);
        World::setCurrent(nullptr);
    }
    // Also called between the cases of a looped test. The hidden flag starts as true so that the
    // set-up's show counts as a change; with false it would be skipped and no show call would be
    // counted.
    static void reset() {
        Ad::adFullscreen.reset();
        Ad::adFullscreenRequest.reset();
        Ad::adBanner.reset();
        Ad::adBannerRequest.reset();
        Ad::bannerIsHidden = true;
        Ad::fullscreenLoaded = false;
        Ad::fullscreenTimer = 0;
    }

    // Loads a scene whose one object carries Ad; its creation runs the set-up.
    Ad& create() {
        auto scene = std::make_unique<Scene>("Boot");
        Object& o = scene->addRoot(std::make_unique<Object>("Ads"));
        Ad& ad = o.add<Ad>();
        // Moving the scene hands over its pointer, not its objects, so the reference to the
        // controller stays good until the scene is unloaded.
        world.addScene(std::move(scene));
        return ad;
    }
    // Fixed steps of kStep, one per frame.
    void steps(int n) {
        // The frame length equals the fixed step, so n frames add n × 0.25 s to the timer at
        // normal time scale.
        for (int i = 0; i < n; ++i) world.frame(kStep);
    }
    void loadedFullscreen() { client.complete(AdFormat::Fullscreen, AdLoadResult::Loaded); }

    static constexpr float kStep = 0.25f;
    // 240 × 0.25 s = 60 s. The sum is exact in a float, which lets the tests compare the timer
    // with equality and tell step 240 from step 241.
    static constexpr int kMinute = 240;  // steps in 60 s
    ScriptedAdClient client;
    World world;
};

}  // namespace

TEST_F(AdController, TheSetUpLoadsBothAdvertsAndShowsTheBanner) {
    Ad& ad = create();
    EXPECT_EQ(client.initializeCalls(), 1);
    EXPECT_FALSE(client.appId().empty());

    BannerView* banner = client.banner();
    FullscreenAd* full = client.fullscreen();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(banner, Ad::adBanner.get());
    EXPECT_EQ(full, Ad::adFullscreen.get());
    EXPECT_EQ(banner->unitId(), ad.adBannerId);
    EXPECT_EQ(full->unitId(), ad.adFullscreenId);
    // Two equal ids would pass both checks above while loading the same unit twice.
    EXPECT_NE(ad.adBannerId, ad.adFullscreenId);
    EXPECT_EQ(banner->position(), AdPosition::Top);
    EXPECT_TRUE(banner->loadPending());
    EXPECT_TRUE(full->loadPending());
    EXPECT_TRUE(Ad::adBannerRequest.has_value());
    EXPECT_TRUE(Ad::adFullscreenRequest.has_value());

    EXPECT_FALSE(Ad::bannerIsHidden);
    EXPECT_EQ(banner->showCalls(), 1);
    Json state = adDriverState();
    // Visibility needs both a show and a finished load. The show came at the set-up, so completing
    // the load below is enough to turn this true without a second show.
    EXPECT_EQ(state["bannerVisible"], false) << "shown, but nothing loaded yet";

    client.complete(AdFormat::Banner, AdLoadResult::Loaded);
    loadedFullscreen();
    EXPECT_TRUE(Ad::fullscreenLoaded);
    state = adDriverState();
    // The whole object is compared, so a key added to or dropped from the driver's state fails
    // here too.
    EXPECT_EQ(state, (Json{{"bannerIsHidden", false},
                           {"fullscreenLoaded", true},
                           {"bannerVisible", true},
                           {"fullscreenShown", 0}}));
}

TEST_F(AdController, BannerShowAndHideActOnlyOnAChange) {
    create();
    // With the load finished, the driver's visible value follows the show and hide calls alone.
    client.complete(AdFormat::Banner, AdLoadResult::Loaded);
    BannerView& banner = *client.banner();
    Ad::hideBanner();
    Ad::hideBanner();
    EXPECT_TRUE(Ad::bannerIsHidden);
    EXPECT_EQ(banner.hideCalls(), 1);
    EXPECT_FALSE(adDriverState()["bannerVisible"].get<bool>());
    Ad::showBanner();
    Ad::showBanner();
    EXPECT_FALSE(Ad::bannerIsHidden);
    EXPECT_EQ(banner.showCalls(), 2) << "one at the set-up, one now";
    EXPECT_TRUE(adDriverState()["bannerVisible"].get<bool>());
}

TEST_F(AdController, ALevelEndWithoutALoadedAdvertShowsNone) {
    struct Case {
        const char* what;
        bool loadFailed;
    };
    for (Case c : {Case{"the first load is still pending", false}, Case{"the load failed", true}}) {
        create();
        // In the other case the set-up's load is left pending; both leave the loaded flag down,
        // which is what the level's end goes by.
        if (c.loadFailed) client.complete(AdFormat::Fullscreen, AdLoadResult::Failed);
        Ad::showFullscreen();
        EXPECT_EQ(client.fullscreen()->showCalls(), 0) << c.what;
        EXPECT_EQ(client.fullscreenShown(), 0) << c.what;
        EXPECT_FALSE(Ad::fullscreenLoaded) << c.what;
        world.unloadAllScenes();
        // Each case needs its own fresh start, since the adverts and flags are static and would
        // carry over into the next set-up.
        reset();
    }
}

// The first show uses up the loaded advert and lowers the flag, so the second call finds nothing
// to show.
TEST_F(AdController, TwoLevelEndsInARowShowAtMostOneAdvert) {
    create();
    loadedFullscreen();
    Ad::showFullscreen();
    Ad::showFullscreen();
    EXPECT_EQ(client.fullscreen()->showCalls(), 1);
    EXPECT_EQ(adDriverState()["fullscreenShown"], 1);
    EXPECT_FALSE(Ad::fullscreenLoaded);
}

TEST_F(AdController, WithAnAdvertLoadedTheReloadCheckLoadsNothing) {
    create();
    loadedFullscreen();
    // One round of the timer takes 241 steps: step 240 brings it to 60 s, which is not past the
    // limit, and step 241 passes it and sets it to 0. Three rounds and two steps leave 2 × 0.25 =
    // 0.5 s. The single load counted below is the set-up's.
    steps(3 * (kMinute + 1) + 2);
    EXPECT_EQ(client.fullscreen()->loadCalls(), 1);
    EXPECT_TRUE(Ad::fullscreenLoaded);
    EXPECT_EQ(Ad::fullscreenTimer, 0.5f) << "the timer went back to 0 after each 60 s all the same";
}

TEST_F(AdController, AnUnloadedAdvertIsLoadedAgainOnlyOnceTheTimerIsPastSixtySeconds) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing and get the
        // client as their argument.
        void (*unload)(ScriptedAdClient&);
    };
    const Case cases[] = {
        {"after a failed load",
         [](ScriptedAdClient& c) { c.complete(AdFormat::Fullscreen, AdLoadResult::Failed); }},
        {"after the advert was shown",
         [](ScriptedAdClient& c) {
             c.complete(AdFormat::Fullscreen, AdLoadResult::Loaded);
             Ad::showFullscreen();
         }},
    };
    for (const Case& c : cases) {
        create();
        c.unload(client);
        FullscreenAd& full = *client.fullscreen();
        // No frame has run since the set-up, so the timer starts this wait at 0 in both cases,
        // whichever way the advert became unloaded.
        steps(kMinute);
        EXPECT_EQ(Ad::fullscreenTimer, 60.0f) << c.what;
        EXPECT_EQ(full.loadCalls(), 1) << c.what << ": exactly 60 s is not past 60 s";
        steps(1);
        EXPECT_EQ(full.loadCalls(), 2) << c.what;
        EXPECT_TRUE(full.loadPending()) << c.what;
        EXPECT_EQ(Ad::fullscreenTimer, 0) << c.what;

        client.complete(AdFormat::Fullscreen, AdLoadResult::Loaded);
        EXPECT_TRUE(Ad::fullscreenLoaded) << c.what << ": the same advert object loads again";
        world.unloadAllScenes();
        reset();
    }
}

TEST_F(AdController, TheReloadCheckStandsStillWhileTheGameIsPaused) {
    create();
    client.complete(AdFormat::Fullscreen, AdLoadResult::Failed);
    // 120 steps give 30 s. The 720 frames at time scale 0 add nothing, and the last 121 steps add
    // 30.25 s, so the timer passes 60 s on the very last one.
    steps(kMinute / 2);
    world.time().timeScale = 0;
    steps(3 * kMinute);
    EXPECT_EQ(Ad::fullscreenTimer, 30.0f);
    EXPECT_EQ(client.fullscreen()->loadCalls(), 1);
    world.time().timeScale = 1;
    steps(kMinute / 2 + 1);
    EXPECT_EQ(client.fullscreen()->loadCalls(), 2);
}

TEST_F(AdController, AFailedBannerLoadIsNotRetriedAndChangesNothing) {
    create();
    client.complete(AdFormat::Banner, AdLoadResult::Failed);
    // 481 steps are 120.25 s, long enough for the full-screen advert's reload check to come round,
    // which must leave the banner alone.
    steps(2 * kMinute + 1);
    EXPECT_EQ(client.banner()->loadCalls(), 1);
    // The flag records what was asked for, not what is on screen, so a failed load leaves it as
    // the set-up's show put it.
    EXPECT_FALSE(Ad::bannerIsHidden);
    EXPECT_EQ(client.banner()->hideCalls(), 0);
}

TEST_F(AdController, EverySetUpMakesNewAdvertsAndReleasesTheOldOnes) {
    create();
    // The second controller's set-up replaces the static adverts, and the client's list of units
    // shrinks as the old ones are released.
    create();
    EXPECT_EQ(client.units().size(), 2u) << "one banner and one full-screen advert, not four";
    EXPECT_NE(client.banner(), nullptr);
    EXPECT_EQ(client.banner(), Ad::adBanner.get());
    EXPECT_EQ(client.initializeCalls(), 2);
}

TEST_F(AdController, WithoutARunningClientNothingHappens) {
    // This undoes the fixture's choice before the controller exists, so its set-up already runs
    // without a client. The 241 steps further down take the timer past the reload limit in that
    // state as well.
    setAdClient(nullptr);
    create();
    Ad::showBanner();
    Ad::hideBanner();
    Ad::loadBanner();
    Ad::loadFullscreen();
    Ad::showFullscreen();
    steps(kMinute + 1);
    EXPECT_EQ(Ad::adBanner, nullptr);
    EXPECT_EQ(adDriverState(), (Json{{"bannerIsHidden", true},
                                     {"fullscreenLoaded", false},
                                     {"bannerVisible", false},
                                     {"fullscreenShown", 0}}));
}
