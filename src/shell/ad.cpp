/*
 * Creation builds the banner and the full-screen advert from the running client and asks for their
 * first loads. After that the class-level flags carry the state: the load listeners set or clear
 * fullscreenLoaded, showFullscreen uses it up, and the fixed step asks for another load while it
 * is false. Banner calls act only when bannerIsHidden changes.
 */
#include "shell/ad.h"

namespace {
// The application identifier, a build setting; passed to the client and nowhere else.
constexpr const char* kAppId = IRONPAW_AD_APP_ID;
// Seconds of fixed-step time between reload checks (a check fires when the timer is past it).
constexpr float kReloadSeconds = 60;
}  // namespace

std::unique_ptr<platform::FullscreenAd> Ad::adFullscreen;
std::optional<platform::AdRequest> Ad::adFullscreenRequest;
std::unique_ptr<platform::BannerView> Ad::adBanner;
std::optional<platform::AdRequest> Ad::adBannerRequest;
bool Ad::bannerIsHidden = true;
bool Ad::fullscreenLoaded = false;
float Ad::fullscreenTimer = 0;

Ad::Ad() : adBannerId(IRONPAW_AD_BANNER_ID), adFullscreenId(IRONPAW_AD_FULLSCREEN_ID) {}

void Ad::onCreate() {
    platform::AdClient* client = platform::adClient();
    // With no client both pointers stay empty, which is why the later operations test them.
    if (!client) return;
    client->initialize(kAppId);

    adBanner = client->createBanner(adBannerId, platform::AdSize::standard(), platform::AdPosition::Top);
    // The listeners go on before the load is requested, so a result reported during load() still
    // reaches them.
    adBanner->addLoadedListener(bannerOnLoad);
    adBanner->addFailedListener(bannerFailed);

    adBannerRequest = platform::AdRequest{};
    loadBanner();

    adFullscreen = client->createFullscreen(adFullscreenId);
    adFullscreen->addLoadedListener(fullscreenOnLoad);
    adFullscreen->addFailedListener(fullscreenFailed);

    adFullscreenRequest = platform::AdRequest{};
    loadFullscreen();

    showBanner();
}

void Ad::onFixedStep(float dt) {
    fullscreenTimer += dt;
    // The timer restarts from 0, dropping any excess over 60. A failed full-screen load is
    // therefore asked for again at the next check, not at once.
    if (fullscreenTimer > kReloadSeconds) {
        fullscreenTimer = 0;
        if (!fullscreenLoaded) loadFullscreen();
    }
}

void Ad::showBanner() {
    if (!bannerIsHidden) return;
    bannerIsHidden = false;
    if (adBanner) adBanner->show();
}

void Ad::hideBanner() {
    if (bannerIsHidden) return;
    bannerIsHidden = true;
    if (adBanner) adBanner->hide();
}

void Ad::loadBanner() {
    if (adBanner && adBannerRequest) adBanner->load(*adBannerRequest);
}

void Ad::loadFullscreen() {
    if (adFullscreen && adFullscreenRequest) adFullscreen->load(*adFullscreenRequest);
}

void Ad::showFullscreen() {
    if (!fullscreenLoaded) return;
    // Cleared before showing, so one load gives one showing; a second call returns early until
    // fullscreenOnLoad sets the flag again.
    fullscreenLoaded = false;
    if (adFullscreen) adFullscreen->show();
}

// The banner's visibility follows showBanner and hideBanner alone; a failed load is not retried.
void Ad::bannerOnLoad(platform::AdUnit&, const platform::AdEventArgs&) {}
void Ad::bannerFailed(platform::AdUnit&, const platform::AdEventArgs&) {}

void Ad::fullscreenOnLoad(platform::AdUnit&, const platform::AdEventArgs&) {
    fullscreenLoaded = true;
}
void Ad::fullscreenFailed(platform::AdUnit&, const platform::AdEventArgs&) {
    fullscreenLoaded = false;
}

void registerShellAdComponents(platform::Registry& registry) {
    registry.add<Ad>();
}
