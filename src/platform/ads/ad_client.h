// AdClient: the advertising client interface, and the running client for game code.
//
// Initialise with an application identifier; create banner views and full-screen adverts for
// ad-unit identifiers (see ad_unit.h). Implementations (make_ad_client.h): house adverts drawn by
// the game, none (loads never end), scripted (loads end when a test or the driver says so).
// Everything runs on the main thread. The identifiers are build settings; clients never log them.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_unit.h"

namespace platform {

class AdClient {
public:
    AdClient(const AdClient&) = delete;
    AdClient& operator=(const AdClient&) = delete;
    // Leaves the units it made inert.
    virtual ~AdClient();

    // "house", "none" or "scripted".
    virtual const char* kind() const = 0;
    virtual void initialize(const std::string& appId) { (void)appId; }

    std::unique_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position);
    std::unique_ptr<FullscreenAd> createFullscreen(const std::string& unitId);

    // Facts for the automation driver: a banner is on screen; full-screen adverts shown this run.
    virtual bool bannerVisible() const;
    int fullscreenShown() const { return fullscreenShown_; }

    // The live units, oldest first.
    std::span<AdUnit* const> units() const { return units_; }

protected:
    AdClient() { units_.reserve(8); }

    // What an implementation does when its units are used. unitReleased runs from the unit's
    // destructor, when only its identity is left to use.
    virtual void unitCreated(AdUnit&) {}
    virtual void loadStarted(AdUnit&) {}
    virtual void bannerChanged(BannerView&) {}  // shown, hidden, or its first advert loaded
    virtual void fullscreenPresented(FullscreenAd&) {}
    virtual void unitReleased(AdUnit&) {}

    // Ends a unit's pending load, telling its listeners.
    static void finishLoad(AdUnit& unit, AdLoadResult result, std::string_view reason = {}) {
        unit.completeLoad(result, reason);
    }
    bool owns(const AdUnit* unit) const;

private:
    friend class AdUnit;
    friend class BannerView;
    friend class FullscreenAd;
    void detach(AdUnit& unit);

    std::vector<AdUnit*> units_;
    int fullscreenShown_ = 0;
};

// The client the running game uses (set by the app or a test; nullptr: no advertising).
AdClient* adClient();
void setAdClient(AdClient* client);

}  // namespace platform
