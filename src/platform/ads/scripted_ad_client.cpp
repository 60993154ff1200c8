#include "platform/ads/scripted_ad_client.h"

namespace platform {

void ScriptedAdClient::initialize(const std::string& appId) {
    appId_ = appId;
    ++initializeCalls_;
}

int ScriptedAdClient::complete(AdFormat format, AdLoadResult result) {
    // The units are chosen first: a listener may start a new load, which this call must not end,
    // or release another unit, which it must not touch.
    ending_.clear();
    for (AdUnit* unit : units())
        if (unit->format() == format && unit->loadPending()) ending_.push_back(unit);
    int ended = 0;
    for (AdUnit* unit : ending_) {
        if (!owns(unit)) continue;
        finishLoad(*unit, result, result == AdLoadResult::Failed ? "failed by the script" : "");
        ++ended;
    }
    ending_.clear();
    return ended;
}

AdUnit* ScriptedAdClient::newest(AdFormat format) const {
    auto list = units();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->format() == format) return *it;
    return nullptr;
}

BannerView* ScriptedAdClient::banner() const {
    return static_cast<BannerView*>(newest(AdFormat::Banner));
}
FullscreenAd* ScriptedAdClient::fullscreen() const {
    return static_cast<FullscreenAd*>(newest(AdFormat::Fullscreen));
}

}  // namespace platform
