/*
 * Keeps the list that ties a client to its live units: a unit's constructor joins it, and detach,
 * called from the unit's destructor, leaves it. The running client is a plain pointer that owns
 * nothing.
 */
#include "platform/ads/ad_client.h"

#include <algorithm>

namespace platform {

namespace {
AdClient* running = nullptr;
}

AdClient* adClient() {
    return running;
}
void setAdClient(AdClient* client) {
    running = client;
}

AdClient::~AdClient() {
    // Stops units that outlive the client from calling detach on it.
    for (AdUnit* unit : units_) unit->client_ = nullptr;
    if (running == this) running = nullptr;
}

std::unique_ptr<BannerView> AdClient::createBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) {
    std::unique_ptr<BannerView> banner(new BannerView(*this, unitId, size, position));
    // Called here and not from the unit's constructor, so that the implementation gets a complete
    // banner.
    unitCreated(*banner);
    return banner;
}

std::unique_ptr<FullscreenAd> AdClient::createFullscreen(const std::string& unitId) {
    std::unique_ptr<FullscreenAd> ad(new FullscreenAd(*this, unitId));
    unitCreated(*ad);
    return ad;
}

bool AdClient::bannerVisible() const {
    return std::any_of(units_.begin(), units_.end(), [](const AdUnit* u) {
        return u->format() == AdFormat::Banner && static_cast<const BannerView*>(u)->visible();
    });
}

bool AdClient::owns(const AdUnit* unit) const {
    return std::find(units_.begin(), units_.end(), unit) != units_.end();
}

void AdClient::detach(AdUnit& unit) {
    // Comes before the erase, so owns() still finds the unit during the hook.
    unitReleased(unit);
    units_.erase(std::remove(units_.begin(), units_.end(), &unit), units_.end());
}

}  // namespace platform
