// Chooses the advertising client of a run, by the name the command line gives (--ads).
#pragma once

#include <memory>
#include <string>

#include "platform/ads/ad_client.h"
#include "platform/core/world.h"

namespace platform {

// "house" (the default), "none" or "scripted"; nullptr for any other name. The house client adds
// a System to `world` and draws in it.
std::unique_ptr<AdClient> makeAdClient(const std::string& kind, World& world);

}  // namespace platform
