// NoAdClient: advertising switched off (--ads none). Loads start and never end, so nothing is
// ever shown; the game runs as it would with no network.
#pragma once

#include "platform/ads/ad_client.h"

namespace platform {

class NoAdClient final : public AdClient {
public:
    const char* kind() const override { return "none"; }
};

}  // namespace platform
