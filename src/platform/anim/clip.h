// Animation clips: keyframed properties of an object and the objects below it, over a length.
//
// A clip is written as JSON, inline in a component's fields or as a resource file (".anim"):
//   { "name": "CanvasShow", "length": 0.3, "loop": false,
//     "tracks": [ { "path": "", "property": "alpha", "keys": [[0, 0], [0.3, 1]] },
//                 { "path": "Panel", "property": "anchored", "keys": [[0, [0, -40]], [0.3, [0, 0]]] } ] }
// "path" is relative to the animated object ("" is the object itself). Keys are [time, value]
// pairs in ascending time; values interpolate linearly, flags step. "length" defaults to the last
// key's time, "loop" to false; a clip file's name defaults to its file name.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/property.h"
#include "platform/content/resources.h"

namespace platform {

struct AnimKey {
    float time = 0;
    AnimValue value;  // as written (Euler angles for a rotation)
};

struct AnimTrack {
    std::string path;
    const AnimProperty* property = nullptr;
    std::vector<AnimKey> keys;

    // The pose value at time t (clamped to the first and last key).
    AnimValue sample(float t) const;
};

struct AnimationClip {
    static constexpr const char* kExtension = ".anim";

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimTrack> tracks;

    // Reads a clip description; throws ContentError with the reason (no file: the caller's).
    static AnimationClip parse(const Json& desc, const std::string& defaultName,
                               const AnimProperties& properties = AnimProperties::global());
    static std::shared_ptr<AnimationClip> load(const std::filesystem::path& file, Resources& resources);
};

// A clip named in a component's fields: a resource path (string) or an inline description.
// Throws ContentError (a missing or bad clip file names that file).
std::shared_ptr<const AnimationClip> readClipRef(const Json& j, LoadContext& ctx);
Json writeClipRef(const AnimationClip& clip);

}  // namespace platform
