/*
 * Builds the object trees of banners and cards and finds the picture inside them. Each tree starts
 * with the first picture of its set as a stand-by, which the house client replaces through
 * pictureOf as loads finish. Closing a card only deactivates it, so the same objects serve the
 * unit's next advert.
 */
#include "platform/ads/house_ad_views.h"

#include "platform/ads/house_adverts.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"

namespace platform::house {

namespace {

// Anchors at opposite corners with no extra size make the object fill its parent.
RectLayout& stretch(Object& o) {
    auto& l = o.add<RectLayout>();
    l.anchorMin = {0, 0};
    l.anchorMax = {1, 1};
    l.setSize({0, 0});
    return l;
}

Image& picture(Object& o, const char* sprite) {
    auto& image = o.add<Image>();
    image.sprite.reserve(48);  // later pictures are assigned without allocating
    image.sprite = sprite;
    return image;
}

}  // namespace

Object& makeBanner(World& world, Object& parent, AdSize size, AdPosition position) {
    Object& top = world.createObject("Banner", &parent);
    top.setActive(false);
    top.add<Canvas>().sortOrder = kBannerSortOrder;

    Object& strip = world.createObject("Strip", &top);
    auto& band = strip.add<RectLayout>();
    bool full = size.width <= 0;
    float edge = position == AdPosition::Top ? 1.0f : 0.0f;
    // Both anchors and the pivot sit on the chosen edge, so the band grows inwards from it. A
    // 728x90 banner at the top is centred at x 0.5 and hangs down 90; with width 0 the anchors run
    // from 0 to 1 and span the screen.
    band.anchorMin = {full ? 0.0f : 0.5f, edge};
    band.anchorMax = {full ? 1.0f : 0.5f, edge};
    band.pivot = {0.5f, edge};
    band.setAnchored(Vec2{0, 0});
    band.setSize({full ? 0.0f : size.width, size.height});
    strip.add<Image>().color = {0.06f, 0.07f, 0.1f, 1};

    Object& shown = world.createObject("Picture", &strip);
    stretch(shown);
    picture(shown, kBannerPictures[0]).preserveAspect = true;
    return top;
}

Object& makeCard(World& world, Object& parent) {
    Object& top = world.createObject("Card", &parent);
    top.setActive(false);
    top.add<Canvas>().sortOrder = kCardSortOrder;

    Object& backdrop = world.createObject("Backdrop", &top);
    stretch(backdrop);
    backdrop.add<Image>().color = {0, 0, 0, 0.7f};

    Object& panel = world.createObject("Panel", &backdrop);
    panel.add<RectLayout>().setSize({kCardWidth, kCardHeight});
    Image& art = picture(panel, kCardPictures[0]);
    art.cornerRadius = 20;
    art.shadowSize = 28;
    art.shadowOffset = {0, -10};

    Object& close = world.createObject("Close", &panel);
    auto& corner = close.add<RectLayout>();
    // Pins the button to the panel's top right corner; the negative inset then moves it left and
    // down, into the panel.
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    corner.setAnchored(Vec2{-kCloseInset, -kCloseInset});
    corner.setSize({kCloseSize, kCloseSize});
    picture(close, kClosePicture);
    // The handler holds a weak reference: it outlives nothing it points at.
    close.add<Button>().addHandler([card = Ref<Object>(&top)] {
        if (card) card->setActive(false);
    });
    return top;
}

Image* pictureOf(Object& view) {
    // The paths must match the names given in makeBanner and makeCard, or the client gets no image
    // to put pictures in.
    if (Object* o = view.find("Strip/Picture")) return o->get<Image>();
    if (Object* o = view.find("Backdrop/Panel")) return o->get<Image>();
    return nullptr;
}

}  // namespace platform::house
