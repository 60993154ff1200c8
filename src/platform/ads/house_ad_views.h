// The scene objects of the house adverts, built below the house client's top-level object.
//
// A banner: "Banner" (a screen canvas) / "Strip" (the band along the top or bottom edge, dark
// where the advert is narrower than the band; it takes the clicks that land on it) / "Picture".
// A card: "Card" (a screen canvas) / "Backdrop" (dims the whole screen and takes every click, so
// nothing below can be pressed) / "Panel" (the advert) / "Close" (a button that puts the card
// away). Both are built inactive; the house client switches them on while they are on screen.
#pragma once

#include "platform/ads/ad_unit.h"
#include "platform/core/world.h"

namespace platform {
class Image;
}

namespace platform::house {

Object& makeBanner(World& world, Object& parent, AdSize size, AdPosition position);
Object& makeCard(World& world, Object& parent);
// The image that shows the advert's picture in a banner or a card built above, or nullptr.
Image* pictureOf(Object& view);

}  // namespace platform::house
