/*
 * Plays the part of an advert network with timed loads and pictures from the resources. Each unit
 * has a View that pairs it with its scene objects. loadStarted sets the View's wait, the Ticker
 * drives advance once a frame, and finish picks the picture and ends the load, which runs the
 * unit's listeners. Showing a banner or a card then switches its objects on, building them first
 * if they are missing.
 */
#include "platform/ads/house_ad_client.h"

#include <algorithm>

#include "platform/ads/house_ad_views.h"
#include "platform/ads/house_adverts.h"
#include "platform/content/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

namespace platform {

// Shared by the client and its System, so that either may go first.
struct HouseAdClient::Link {
    // Cleared when the client goes; the Ticker then stays in the world and does nothing.
    HouseAdClient* client = nullptr;
    bool worldAlive = true;
};

// Counts real time for the client; owned by the world.
class HouseAdClient::Ticker final : public System {
public:
    explicit Ticker(std::shared_ptr<Link> link) : link_(std::move(link)) {}
    // The world owns the Ticker, so its destruction is how the client learns that the world must
    // no longer be touched.
    ~Ticker() override { link_->worldAlive = false; }
    void beginFrame(World&, float realDt) override {
        if (link_->client) link_->client->advance(realDt);
    }

private:
    std::shared_ptr<Link> link_;
};

HouseAdClient::HouseAdClient(World& world) : world_(world), link_(std::make_shared<Link>()) {
    link_->client = this;
    world.addSystem(std::make_unique<Ticker>(link_));
    views_.reserve(8);
}

HouseAdClient::~HouseAdClient() {
    link_->client = nullptr;
    if (worldAlive()) world_.destroy(root_.get());
}

bool HouseAdClient::worldAlive() const {
    return link_->worldAlive;
}

HouseAdClient::View* HouseAdClient::find(const AdUnit& unit) {
    for (View& v : views_)
        if (v.unit == &unit) return &v;
    return nullptr;
}

const HouseAdClient::View* HouseAdClient::find(const AdUnit& unit) const {
    return const_cast<HouseAdClient*>(this)->find(unit);
}

Object* HouseAdClient::viewOf(const AdUnit& unit) const {
    const View* v = find(unit);
    return v ? v->top.get() : nullptr;
}

bool HouseAdClient::bannerVisible() const {
    return std::any_of(views_.begin(), views_.end(), [](const View& v) {
        return v.unit->format() == AdFormat::Banner && v.top && v.top->activeInHierarchy();
    });
}

bool HouseAdClient::build(View& view) {
    if (view.top) return true;
    if (!worldAlive()) return false;
    if (!root_) {
        // Given the first scene as its home, so that changing other scenes does not take the
        // adverts away.
        Scene* first = world_.sceneCount() > 0 ? world_.scene(0) : nullptr;
        if (!first) return false;
        root_ = &world_.createObject("HouseAds", nullptr, first);
    }
    Object* top = nullptr;
    if (view.unit->format() == AdFormat::Banner) {
        auto& banner = static_cast<BannerView&>(*view.unit);
        top = &house::makeBanner(world_, *root_, banner.size(), banner.position());
        // A banner rebuilt while it should be on show must come back switched on, as no further
        // bannerChanged call will do it.
        top->setActive(banner.visible());
    } else {
        top = &house::makeCard(world_, *root_);
    }
    view.top = top;
    view.image = house::pictureOf(*top);
    // Rebuilt objects start with the builder's default picture; this puts back the one last
    // loaded.
    if (view.image && view.picture) view.image->sprite = view.picture;
    return true;
}

void HouseAdClient::unitCreated(AdUnit& unit) {
    views_.push_back(View{&unit});
    // May fail when no scene is loaded yet. The View is kept all the same, and its objects are
    // built when the unit is next shown.
    build(views_.back());
}

void HouseAdClient::loadStarted(AdUnit& unit) {
    if (View* v = find(unit)) v->wait = house::kLoadSeconds;
}

void HouseAdClient::advance(float realDt) {
    for (View& v : views_) {
        if (v.unit->loadPending()) v.wait -= realDt;
        // A banner on show whose objects went with their scene comes back.
        if (!v.top && v.unit->format() == AdFormat::Banner && static_cast<BannerView*>(v.unit)->visible())
            build(v);
    }
    // Ending a load runs its listeners, which may create or release units: look again after each.
    for (bool ended = true; ended;) {
        // A listener that changes the list would break the loop over it, so each pass ends one
        // load and starts again from the front. A finished load is no longer pending, so the
        // passes stop once no pending load has run out its wait.
        ended = false;
        for (View& v : views_) {
            if (!v.unit->loadPending() || v.wait > 0) continue;
            finish(v);
            ended = true;
            break;
        }
    }
}

void HouseAdClient::finish(View& view) {
    bool banner = view.unit->format() == AdFormat::Banner;
    int& next = banner ? nextBanner_ : nextCard_;
    std::size_t count = banner ? house::kBannerPictures.size() : house::kCardPictures.size();
    const char* picture =
        (banner ? house::kBannerPictures : house::kCardPictures)[static_cast<std::size_t>(next) % count];
    // Moves on before the outcome is known, so a failed load uses up its turn too. Banners and
    // cards take turns separately; with two pictures the index goes 0, 1, 0.
    next = (next + 1) % static_cast<int>(count);
    AdUnit& unit = *view.unit;
    // Without resources (a bare test world) nothing is drawn and nothing can be missing.
    Resources* resources = Resources::current();
    if (resources && !resources->resolve(picture, Sprite::kExtension)) {
        finishLoad(unit, AdLoadResult::Failed, "a house advert picture is missing from the resources");
        return;
    }
    // Stored before finishLoad, because a banner's first load calls bannerChanged from there, and
    // a build at that point takes the picture from the View.
    view.picture = picture;
    if (view.image) view.image->sprite = picture;
    // `view` may not outlive this call: the listeners may change the list of views.
    finishLoad(unit, AdLoadResult::Loaded);
}

void HouseAdClient::fullscreenPresented(FullscreenAd& ad) {
    View* v = find(ad);
    if (!v || !build(*v)) return;
    v->top->setActive(true);
}

void HouseAdClient::bannerChanged(BannerView& banner) {
    View* v = find(banner);
    if (!v) return;
    bool on = banner.visible();
    // Only switching on needs objects; hiding a banner that has none must not create them.
    if (on && !build(*v)) return;
    if (v->top) v->top->setActive(on);
}

void HouseAdClient::unitReleased(AdUnit& unit) {
    auto it = std::find_if(views_.begin(), views_.end(), [&](const View& v) { return v.unit == &unit; });
    if (it == views_.end()) return;
    if (worldAlive()) world_.destroy(it->top.get());
    // Later Views move down to fill the gap, so a View pointer or reference held across a unit's
    // release is no longer valid.
    views_.erase(it);
}

}  // namespace platform
