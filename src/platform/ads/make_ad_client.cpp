/*
 * Turns an advertising kind's name into a newly made client that the caller owns; names must match
 * exactly, and only the house client receives the world.
 */
#include "platform/ads/make_ad_client.h"

#include "platform/ads/house_ad_client.h"
#include "platform/ads/no_ad_client.h"
#include "platform/ads/scripted_ad_client.h"

namespace platform {

std::unique_ptr<AdClient> makeAdClient(const std::string& kind, World& world) {
    if (kind == "house") return std::make_unique<HouseAdClient>(world);
    if (kind == "none") return std::make_unique<NoAdClient>();
    if (kind == "scripted") return std::make_unique<ScriptedAdClient>();
    return nullptr;
}

}  // namespace platform
