// Ad: the advertising controller. One banner at the top of the screen, shown in the hub and
// hidden during levels, and one full-screen advert shown at the end of a level when one has loaded.
//
// It reaches the network only through the running advertising client (platform::adClient()).
// State and operations are class-level, so the scene flow and the level flow call them directly;
// only the set-up (creation) and the reload check (fixed step) run on the controller's object.
// The identifiers are build settings (IRONPAW_AD_APP_ID, IRONPAW_AD_BANNER_ID,
// IRONPAW_AD_FULLSCREEN_ID). With no client running (nothing set up), every operation does nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_client.h"
#include "platform/content/fields.h"
#include "platform/content/registry.h"
#include "platform/core/component.h"

class Ad : public platform::ComponentOf<Ad> {
public:
    static constexpr const char* kTypeName = "Ad";
    static void describe(platform::TypeBuilder<Ad>&) {}

    // Takes the two ad-unit identifiers from the build settings.
    Ad();

    unsigned hooks() const override { return platform::kHookFixedStep; }
    // The whole set-up, each time it runs: initialise the client, a new banner view (loaded, then
    // shown) and a new full-screen advert (loaded).
    void onCreate() override;
    // The reload check.
    void onFixedStep(float dt) override;

    std::string adBannerId;
    std::string adFullscreenId;

    static std::unique_ptr<platform::FullscreenAd> adFullscreen;
    static std::optional<platform::AdRequest> adFullscreenRequest;
    static std::unique_ptr<platform::BannerView> adBanner;
    static std::optional<platform::AdRequest> adBannerRequest;
    static bool bannerIsHidden;    // the banner is meant to be hidden
    static bool fullscreenLoaded;  // a full-screen advert has loaded and not been shown yet
    static float fullscreenTimer;  // seconds since the last reload check

    static void showBanner();
    static void hideBanner();
    static void loadBanner();
    static void loadFullscreen();
    static void showFullscreen();

    static void bannerOnLoad(platform::AdUnit& sender, const platform::AdEventArgs& args);
    static void bannerFailed(platform::AdUnit& sender, const platform::AdEventArgs& args);
    static void fullscreenOnLoad(platform::AdUnit& sender, const platform::AdEventArgs& args);
    static void fullscreenFailed(platform::AdUnit& sender, const platform::AdEventArgs& args);
};

void registerShellAdComponents(platform::Registry& registry);
