// HouseAdClient: our own adverts, drawn by the game (--ads house, the default).
//
// A banner is a band along the top of the screen, on a screen canvas above everything else, while
// it is shown and has loaded; a full-screen advert is a card over a dimmed screen with its own
// close button, and nothing below it can be pressed until it is closed. A load ends as loaded
// after kLoadSeconds of real time (counted by a System the client adds to the world, in its
// frame callback, so it runs at any time scale); each load takes the next picture in turn. A
// load fails only when the picture is missing from the resources.
//
// The objects live below one top-level object, "HouseAds", that the client makes in the first
// loaded scene (which stays loaded for the whole run), so they outlive scene changes. The client
// holds them by Ref only; should that scene go, they are made again when next needed. Releasing a
// unit destroys its objects. The world and the client may end in either order.
#pragma once

#include <memory>
#include <vector>

#include "platform/ads/ad_client.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace platform {

class Image;

class HouseAdClient final : public AdClient {
public:
    explicit HouseAdClient(World& world);
    ~HouseAdClient() override;

    const char* kind() const override { return "house"; }
    bool bannerVisible() const override;

    // The top-level object of the adverts, or nullptr before one is needed (or after its scene went).
    Object* root() const { return root_.get(); }
    // The objects of a live unit, or nullptr.
    Object* viewOf(const AdUnit& unit) const;

    // Moves the pending loads on by `realDt` seconds (the client's System calls it every frame).
    void advance(float realDt);

private:
    struct View {
        AdUnit* unit = nullptr;
        float wait = 0;                 // seconds until the pending load ends
        const char* picture = nullptr;  // the loaded picture's resource path
        Ref<Object> top;
        Ref<Image> image;
    };
    struct Link;
    class Ticker;

    void unitCreated(AdUnit& unit) override;
    void loadStarted(AdUnit& unit) override;
    void bannerChanged(BannerView& banner) override;
    void fullscreenPresented(FullscreenAd& ad) override;
    void unitReleased(AdUnit& unit) override;

    View* find(const AdUnit& unit);
    const View* find(const AdUnit& unit) const;
    // Makes the unit's objects when they are missing and a scene is loaded; false when there are none.
    bool build(View& view);
    void finish(View& view);
    bool worldAlive() const;

    World& world_;
    std::shared_ptr<Link> link_;
    Ref<Object> root_;
    std::vector<View> views_;
    int nextBanner_ = 0, nextCard_ = 0;
};

}  // namespace platform
