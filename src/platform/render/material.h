// Materials: a base colour, an optional texture and whether light shades it.
//
// Material files (".mat", JSON) are shared resources; a renderer that tints its material at run
// time first takes its own instance, so the tint reaches no other object.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/content/resources.h"
#include "platform/core/math.h"

namespace platform {

struct Material {
    static constexpr const char* kExtension = ".mat";
    Color color;
    std::string texture;  // sprite resource path, or empty
    bool shaded = true;   // lit by the scene's lights; false: drawn in its own colour
    float rim = 0.0f;     // strength of a soft light on the silhouette

    static std::shared_ptr<Material> load(const std::filesystem::path& file, Resources& resources);
};

}  // namespace platform
