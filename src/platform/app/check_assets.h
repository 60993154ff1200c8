// Validation of every content file: the scenes and each resource by its kind.
#pragma once

#include "platform/app/engine.h"

namespace platform {

struct AssetCount {
    std::size_t scenes = 0;
    std::size_t resources = 0;
};

// Reads every scene and every resource file; throws ContentError at the first that fails.
AssetCount checkAssets(Engine& engine);

}  // namespace platform
