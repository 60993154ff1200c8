/*
 * Reads the controller's flags directly and asks the client for the rest, so the flags are
 * reported even with no client.
 */
#include "shell/ad_state.h"

#include "shell/ad.h"

platform::Json adDriverState() {
    platform::AdClient* client = platform::adClient();
    platform::Json v = platform::Json::object();
    v["bannerIsHidden"] = Ad::bannerIsHidden;
    v["fullscreenLoaded"] = Ad::fullscreenLoaded;
    v["bannerVisible"] = client ? client->bannerVisible() : false;
    v["fullscreenShown"] = client ? client->fullscreenShown() : 0;
    return v;
}
