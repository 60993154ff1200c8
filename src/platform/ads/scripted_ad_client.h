// ScriptedAdClient: adverts for tests and the automation driver (--ads scripted).
//
// A load stays pending until the script ends it with complete(); nothing is drawn. A banner is
// "on screen" while it is shown and has loaded; a full-screen advert counts as shown when show()
// finds one loaded. Every call on a unit is counted on the unit (loadCalls, showCalls, hideCalls).
#pragma once

#include <string>
#include <vector>

#include "platform/ads/ad_client.h"

namespace platform {

class ScriptedAdClient final : public AdClient {
public:
    ScriptedAdClient() { ending_.reserve(8); }

    const char* kind() const override { return "scripted"; }
    void initialize(const std::string& appId) override;
    // The identifier of the last initialisation, and how many there were.
    const std::string& appId() const { return appId_; }
    int initializeCalls() const { return initializeCalls_; }

    // Ends the pending load of every live unit of that format (normally one) with `result`;
    // returns how many loads it ended.
    int complete(AdFormat format, AdLoadResult result);

    // The newest live unit of that format, or nullptr.
    BannerView* banner() const;
    FullscreenAd* fullscreen() const;

private:
    AdUnit* newest(AdFormat format) const;

    std::string appId_;
    int initializeCalls_ = 0;
    std::vector<AdUnit*> ending_;
};

}  // namespace platform
