// The house adverts: our own pictures, for imaginary companion products and the game's own news
// and tips, with the numbers that place them on screen.
//
// The pictures are resources under assets/resources/Ads/, painted by tools/paint_house_ads.py:
// banners of 728x90 and full-screen cards of 800x480 reference pixels, and the card's close button.
#pragma once

#include <array>

namespace platform::house {

inline constexpr std::array<const char*, 3> kBannerPictures = {"Ads/banner_winter", "Ads/banner_honey",
                                                               "Ads/banner_skills"};
inline constexpr std::array<const char*, 3> kCardPictures = {"Ads/card_winter", "Ads/card_honey",
                                                             "Ads/card_skills"};
inline constexpr const char* kClosePicture = "Ads/close";

// Seconds of real time a load takes: long enough to be seen as "not loaded yet", short enough to
// have an advert ready at the end of any level.
inline constexpr float kLoadSeconds = 0.5f;

// Reference pixels.
inline constexpr float kPictureWidth = 728, kPictureHeight = 90;
inline constexpr float kCardWidth = 800, kCardHeight = 480;
inline constexpr float kCloseSize = 56, kCloseInset = 18;

// Screen canvases above everything the game draws; a card above a banner.
inline constexpr int kBannerSortOrder = 30000;
inline constexpr int kCardSortOrder = 30001;

}  // namespace platform::house
