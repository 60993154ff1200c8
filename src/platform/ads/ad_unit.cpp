/*
 * Keeps the state of advert units and passes its changes to the client. load() marks the unit
 * pending and tells the client, which later ends the load through completeLoad; that updates
 * ready_ and then calls the matching listeners. show() and hide() count every call, but pass on
 * only those that change something.
 */
#include "platform/ads/ad_unit.h"

#include "platform/ads/ad_client.h"

namespace platform {

AdUnit::AdUnit(AdClient& client, AdFormat format, std::string unitId)
    : client_(&client), format_(format), unitId_(std::move(unitId)) {
    loaded_.reserve(2);
    failed_.reserve(2);
    client.units_.push_back(this);
}

AdUnit::~AdUnit() {
    if (client_) client_->detach(*this);
}

void AdUnit::load(const AdRequest&) {
    ++loadCalls_;
    if (!client_ || loadPending_) return;
    loadPending_ = true;
    client_->loadStarted(*this);
}

void AdUnit::completeLoad(AdLoadResult result, std::string_view reason) {
    if (!loadPending_) return;
    // Cleared before the listeners run, or a load() made by one of them would be ignored as a
    // repeat.
    loadPending_ = false;
    bool wasReady = ready_;
    if (result == AdLoadResult::Loaded)
        ready_ = true;
    else if (format_ == AdFormat::Fullscreen)
        ready_ = false;
    // A failed load leaves a banner's ready_ alone, so this happens once at most, at its first
    // loaded advert.
    if (format_ == AdFormat::Banner && ready_ != wasReady && client_)
        client_->bannerChanged(static_cast<BannerView&>(*this));
    // By index: a listener may add listeners.
    std::vector<Listener>& listeners = result == AdLoadResult::Loaded ? loaded_ : failed_;
    AdEventArgs args{reason};
    for (std::size_t i = 0; i < listeners.size(); ++i) listeners[i](*this, args);
}

BannerView::BannerView(AdClient& client, std::string unitId, AdSize size, AdPosition position)
    : AdUnit(client, AdFormat::Banner, std::move(unitId)), size_(size), position_(position) {}

void BannerView::show() {
    ++showCalls_;
    if (!client() || shown_) return;
    shown_ = true;
    client()->bannerChanged(*this);
}

void BannerView::hide() {
    ++hideCalls_;
    if (!client() || !shown_) return;
    shown_ = false;
    client()->bannerChanged(*this);
}

FullscreenAd::FullscreenAd(AdClient& client, std::string unitId)
    : AdUnit(client, AdFormat::Fullscreen, std::move(unitId)) {}

void FullscreenAd::show() {
    ++showCalls_;
    if (!client() || !ready_) return;
    // Spends the advert first: another show() does nothing until a new load succeeds.
    ready_ = false;
    ++client()->fullscreenShown_;
    client()->fullscreenPresented(*this);
}

}  // namespace platform
