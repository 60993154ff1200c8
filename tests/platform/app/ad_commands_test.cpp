// The driver's "ad" command: it ends the scripted client's pending loads, and answers every
// request it cannot carry out with the reason.
#include "platform/app/ad_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ads/make_ad_client.h"
#include "platform/ads/scripted_ad_client.h"

using namespace platform;

namespace {

// Puts a driver on an engine, adds the ad command for the client that `kind` names, and makes one
// banner and one fullscreen ad from that client, so a test can start loads on the units and end
// them through JSON lines. The fields are built in declaration order: the driver and the client
// take from the engine, and the units come from the client. Destruction runs backwards, so the
// units go before the client and the client before the engine.
struct DriverWithAds {
    explicit DriverWithAds(const std::string& kind)
        : engine(Options{}, assetsDirectory()),
          driver(engine, 1.0 / 60),
          client(makeAdClient(kind, engine.world())) {
        addAdCommands(driver, *client);
        banner = client->createBanner("b", AdSize::standard(), AdPosition::Top);
        ad = client->createFullscreen("f");
    }
    // The error of the answer, or "" when it is ok.
    std::string answer(const std::string& line) {
        Json a = driver.handle(line);
        return a["ok"].get<bool>() ? "" : a["error"].get<std::string>();
    }

    Engine engine;
    Driver driver;
    std::unique_ptr<AdClient> client;
    std::unique_ptr<BannerView> banner;
    std::unique_ptr<FullscreenAd> ad;
};

}  // namespace

TEST(AdCommands, RequestsItCannotCarryOutAreAnsweredWithTheReason) {
    struct Case {
        const char* kind;
        const char* line;
        const char* error;    // a part of the answer's error
        // The default lets a row leave this value out; the two rows about a load that is not
        // pending set it to false.
        bool pending = true;  // both units have a load pending when the line is sent
    };
    // The "house" and "none" rows send a request that is well formed and has a load to end, so the
    // kind of client is the one thing left to refuse.
    const Case cases[] = {
        {"house", R"({"cmd":"ad","unit":"banner","event":"loaded"})", "the ad command needs --ads scripted"},
        {"none", R"({"cmd":"ad","unit":"banner","event":"loaded"})", "the ad command needs --ads scripted"},
        {"scripted", R"({"cmd":"ad","event":"loaded"})", "missing \"unit\""},
        {"scripted", R"({"cmd":"ad","unit":3,"event":"loaded"})",
         "\"unit\" must be \"banner\" or \"fullscreen\""},
        {"scripted", R"({"cmd":"ad","unit":"popup","event":"loaded"})", "not \"popup\""},
        {"scripted", R"({"cmd":"ad","unit":"banner"})", "missing \"event\""},
        {"scripted", R"({"cmd":"ad","unit":"banner","event":"clicked"})",
         "\"event\" must be \"loaded\" or \"failed\""},
        {"scripted", R"({"cmd":"ad","unit":"banner","event":"loaded"})", "no pending banner load", false},
        {"scripted", R"({"cmd":"ad","unit":"fullscreen","event":"failed"})", "no pending fullscreen load",
         false},
    };
    for (const Case& c : cases) {
        // A fresh engine and client for the row, so a load begun in one row is not still pending
        // in the next.
        DriverWithAds d(c.kind);
        // With both loads pending, a refusal must come from the request or the client and not from
        // there being nothing to end.
        if (c.pending) {
            d.banner->load(AdRequest{});
            d.ad->load(AdRequest{});
        }
        std::string error = d.answer(c.line);
        EXPECT_NE(error.find(c.error), std::string::npos)
            << c.line << " with --ads " << c.kind << ": " << error;
    }
}

TEST(AdCommands, ItEndsThatUnitsPendingLoadWithThatEvent) {
    DriverWithAds d("scripted");
    int failed = 0;
    d.ad->addFailedListener([&](AdUnit&, const AdEventArgs&) { ++failed; });
    d.banner->load(AdRequest{});
    d.ad->load(AdRequest{});

    // The listener has run by the time the answer is back; no frame is stepped between the request
    // and the check.
    EXPECT_EQ(d.answer(R"({"cmd":"ad","unit":"fullscreen","event":"failed"})"), "");
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(d.banner->loadPending()) << "the other unit is untouched";

    EXPECT_EQ(d.answer(R"({"cmd":"ad","unit":"banner","event":"loaded"})"), "");
    EXPECT_TRUE(d.banner->ready());
    EXPECT_EQ(d.answer(R"({"cmd":"ad","unit":"banner","event":"loaded"})"), "no pending banner load")
        << "a load is ended once";
}
