// The "ad" section of the automation driver's state: the controller's two flags and what the
// running advertising client reports.
#pragma once

#include "platform/content/fields.h"

// {bannerIsHidden, fullscreenLoaded, bannerVisible (a banner is on screen), fullscreenShown
// (full-screen adverts shown this run)}; without a running client the last two read false and 0.
platform::Json adDriverState();
