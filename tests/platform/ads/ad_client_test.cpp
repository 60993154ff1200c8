// The advertising client's contract, through the scripted client: pending loads and their events,
// what a banner and a full-screen advert show, the record of calls, and the lifetimes of units
// and clients, which may end in either order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/make_ad_client.h"
#include "platform/ads/scripted_ad_client.h"

using namespace platform;

namespace {

// What the listeners of a unit heard, in order: "loaded" or "failed:<reason>".
struct Heard {
    std::vector<std::string> events;
    // The listeners keep a pointer to this object, so it must stay in place while the unit can
    // still report. One Heard may watch several units; their events then share one list without
    // the unit's name.
    void watch(AdUnit& unit) {
        unit.addLoadedListener([this](AdUnit&, const AdEventArgs&) { events.push_back("loaded"); });
        unit.addFailedListener(
            [this](AdUnit&, const AdEventArgs& a) { events.push_back("failed:" + std::string(a.reason)); });
    }
};

}  // namespace

TEST(AdClient, ALoadStaysPendingUntilTheScriptEndsItAndItsListenersHearOnce) {
    ScriptedAdClient client;
    auto ad = client.createFullscreen("unit-f");
    Heard heard;
    heard.watch(*ad);
    // Collects who reported, to check that a listener is handed the very unit that was loaded.
    std::vector<AdUnit*> senders;
    ad->addLoadedListener([&](AdUnit& sender, const AdEventArgs&) { senders.push_back(&sender); });

    ad->load(AdRequest{});
    ad->load(AdRequest{});  // already pending: still one load
    EXPECT_TRUE(ad->loadPending());
    EXPECT_FALSE(ad->ready());
    // The record counts calls, not loads: two calls, yet one load is pending.
    EXPECT_EQ(ad->loadCalls(), 2);
    EXPECT_TRUE(heard.events.empty());

    // complete returns how many pending loads of the given format it ended, so a banner result
    // leaves the full-screen load waiting.
    EXPECT_EQ(client.complete(AdFormat::Banner, AdLoadResult::Loaded), 0) << "another format is not touched";
    EXPECT_EQ(client.complete(AdFormat::Fullscreen, AdLoadResult::Loaded), 1);
    EXPECT_EQ(client.complete(AdFormat::Fullscreen, AdLoadResult::Loaded), 0) << "nothing pending any more";
    // A single event, although load was called twice.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded"}));
    EXPECT_EQ(senders, (std::vector<AdUnit*>{ad.get()}));
    EXPECT_TRUE(ad->ready());
    EXPECT_FALSE(ad->loadPending());

    // Loading again is allowed while an advert is ready; the failure then takes away the readiness
    // the first load gave.
    ad->load(AdRequest{});
    client.complete(AdFormat::Fullscreen, AdLoadResult::Failed);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "failed:failed by the script"}));
    EXPECT_FALSE(ad->ready()) << "a failed load leaves no full-screen advert";
}

TEST(AdClient, AFullscreenAdvertIsShownOnlyWhenLoadedAndOnlyOnce) {
    ScriptedAdClient client;
    auto ad = client.createFullscreen("unit-f");
    // This call is not remembered: the advert loaded later does not appear until show is called
    // again.
    ad->show();  // nothing loaded
    EXPECT_EQ(client.fullscreenShown(), 0);

    ad->load(AdRequest{});
    client.complete(AdFormat::Fullscreen, AdLoadResult::Loaded);
    ad->show();
    ad->show();  // the advert was used up by the first show
    EXPECT_EQ(client.fullscreenShown(), 1);
    // One call before the load and two after it, of which only the middle one put an advert on
    // screen.
    EXPECT_EQ(ad->showCalls(), 3) << "every call is on the record";
    EXPECT_FALSE(ad->ready());
}

// A banner is visible when two things hold together: it was asked to show and an advert is loaded.
// They may come in either order, and hiding drops only the first.
TEST(AdClient, ABannerIsOnScreenWhileShownWithAnAdvertLoaded) {
    // The steps run in order on one banner, each starting from the state the step before left, so
    // they cannot be reordered freely.
    struct Step {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture; the banner and the client reach
        // them as arguments.
        void (*act)(BannerView&, ScriptedAdClient&);
        bool visible;
    };
    const Step steps[] = {
        {"shown before any load: nothing to show yet", [](BannerView& b, ScriptedAdClient&) { b.show(); },
         false},
        {"loading", [](BannerView& b, ScriptedAdClient&) { b.load(AdRequest{}); }, false},
        {"loaded while shown",
         [](BannerView&, ScriptedAdClient& c) { c.complete(AdFormat::Banner, AdLoadResult::Loaded); }, true},
        {"a later load that fails keeps the advert on show",
         [](BannerView& b, ScriptedAdClient& c) {
             // Unlike a full-screen advert, a banner keeps the advert it has when a later load
             // fails.
             b.load(AdRequest{});
             c.complete(AdFormat::Banner, AdLoadResult::Failed);
         },
         true},
        {"hidden", [](BannerView& b, ScriptedAdClient&) { b.hide(); }, false},
        {"shown again", [](BannerView& b, ScriptedAdClient&) { b.show(); }, true},
    };
    ScriptedAdClient client;
    auto banner = client.createBanner("unit-b", AdSize::standard(), AdPosition::Top);
    EXPECT_EQ(banner->unitId(), "unit-b");
    for (const Step& s : steps) {
        s.act(*banner, client);
        EXPECT_EQ(banner->visible(), s.visible) << s.what;
        // Asks the client as well, whose view of the screen must agree with the banner's own.
        EXPECT_EQ(client.bannerVisible(), s.visible) << s.what;
    }
}

// Listeners run in the middle of complete, so the client has to cope with its units and their
// loads changing while it works through them.
TEST(AdClient, ListenersThatLoadAgainOrReleaseAnotherUnitDoNotConfuseTheScript) {
    ScriptedAdClient client;
    auto first = client.createBanner("a", AdSize::standard(), AdPosition::Top);
    auto second = client.createBanner("b", AdSize::standard(), AdPosition::Top);
    int firstLoads = 0;
    // The first banner's listener starts its own next load and releases the other banner.
    first->addLoadedListener([&](AdUnit& sender, const AdEventArgs&) {
        ++firstLoads;
        // Starts a new load while the client is still ending the old one. If complete took up
        // loads begun during the call, this listener would run again and again.
        sender.load(AdRequest{});
        // The second banner is itself waiting in the same call, so the client must notice that it
        // is gone before ending its load.
        second.reset();
    });
    first->load(AdRequest{});
    second->load(AdRequest{});

    // Two loads were pending, but the second banner was released before its turn, so only one is
    // counted.
    EXPECT_EQ(client.complete(AdFormat::Banner, AdLoadResult::Loaded), 1);
    EXPECT_EQ(firstLoads, 1) << "the load started by the listener is not ended by the same call";
    EXPECT_TRUE(first->loadPending());
    // Only the first banner is still registered with the client.
    EXPECT_EQ(client.units().size(), 1u);
}

// Unit and client refer to each other, so whichever ends first must clear the other's link to it.
TEST(AdClient, UnitsAndClientsMayBeReleasedInEitherOrder) {
    // A unit released first is forgotten by its client.
    {
        ScriptedAdClient client;
        auto banner = client.createBanner("b", AdSize::standard(), AdPosition::Top);
        banner->load(AdRequest{});
        banner->show();
        // Released while shown and with a load pending, so the client has to drop both along with
        // the unit.
        banner.reset();
        EXPECT_TRUE(client.units().empty());
        EXPECT_EQ(client.complete(AdFormat::Banner, AdLoadResult::Loaded), 0);
        EXPECT_FALSE(client.bannerVisible());
    }
    // A client released first leaves its units inert: their calls do nothing and end safely.
    {
        // Held by a pointer so that the client can be destroyed while its units live on.
        auto client = std::make_unique<ScriptedAdClient>();
        // Makes it the running client too, since its end must also clear that global.
        setAdClient(client.get());
        auto banner = client->createBanner("b", AdSize::standard(), AdPosition::Top);
        auto ad = client->createFullscreen("f");
        client.reset();
        EXPECT_EQ(adClient(), nullptr) << "the running client does not dangle";
        EXPECT_EQ(banner->client(), nullptr);
        // From here on the calls only have to return and leave no trace: no load becomes pending
        // and the banner does not count as shown.
        banner->load(AdRequest{});
        banner->show();
        banner->hide();
        ad->load(AdRequest{});
        ad->show();
        EXPECT_FALSE(banner->loadPending());
        EXPECT_FALSE(banner->shown());
        EXPECT_FALSE(ad->loadPending());
    }
}

TEST(AdClient, TheCommandLineNamesPickTheClient) {
    // Declared before the clients made from it, so it outlives them.
    World world;
    for (const char* kind : {"house", "none", "scripted"}) {
        auto client = makeAdClient(kind, world);
        ASSERT_NE(client, nullptr) << kind;
        // Compares the text of the two C strings rather than their addresses.
        EXPECT_STREQ(client->kind(), kind);
    }
    // An unknown name gives null instead of falling back to another client, so the caller has to
    // check the result.
    EXPECT_EQ(makeAdClient("network", world), nullptr);
}

TEST(AdClient, WithNoAdvertsLoadsNeverEndAndNothingShows) {
    World world;
    auto client = makeAdClient("none", world);
    auto banner = client->createBanner("b", AdSize::standard(), AdPosition::Top);
    auto ad = client->createFullscreen("f");
    // One listener serves both units, since the test only asks that nothing at all was reported.
    Heard heard;
    heard.watch(*banner);
    heard.watch(*ad);
    banner->load(AdRequest{});
    ad->load(AdRequest{});
    banner->show();
    // Ten seconds of frames, to give a delayed result the chance to arrive.
    for (int i = 0; i < 600; ++i) world.frame(1.0f / 60);
    ad->show();
    EXPECT_TRUE(heard.events.empty());
    // The load neither succeeds nor fails; it simply stays open, so code waiting for an event must
    // manage without one.
    EXPECT_TRUE(banner->loadPending());
    EXPECT_FALSE(client->bannerVisible());
    EXPECT_EQ(client->fullscreenShown(), 0);
}
