/*
 * Proves that content is readable by loading it through the same engine and resource code that the
 * game uses. Scenes come first, through the engine's own loading; then the resource folder is
 * walked, each file is matched to a kind by its extension, and that kind's loader runs. The first
 * failure leaves as an exception, so the counts are returned only when no load has thrown.
 */
#include "platform/app/check_assets.h"

#include <functional>
#include <utility>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/audio/audio_clip.h"
#include "platform/content/object_tree.h"
#include "platform/render/material.h"
#include "platform/ui/sprite.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

using Validator = std::function<void(Resources&, const std::string& path)>;

template <class T>
std::pair<std::string, Validator> kind() {
    // The loaded resource is dropped; what matters is whether loadOrThrow throws.
    return {T::kExtension, [](Resources& r, const std::string& path) { r.loadOrThrow<T>(path); }};
}

// Resource kinds by extension; the longest matching extension wins (".anim" before ".json").
std::vector<std::pair<std::string, Validator>> resourceKinds() {
    return {kind<ObjectTemplate>(), kind<AnimationClip>(), kind<AudioClip>(), kind<Material>(),
            kind<Sprite>()};
}

// The size test comes first because the subtraction would wrap round for a text shorter than the
// suffix.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

AssetCount checkAssets(Engine& engine) {
    AssetCount count;
    engine.loadContent();
    count.scenes = engine.scenes().names().size();
    Resources& resources = engine.resources();
    auto kinds = resourceKinds();
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(resources.root(), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        // Relative and with forward slashes on every platform, so resource paths and messages read
        // the same everywhere.
        std::string file = fs::relative(it->path(), resources.root()).generic_string();
        const std::pair<std::string, Validator>* best = nullptr;
        for (const auto& k : kinds)
            if (endsWith(file, k.first) && (!best || k.first.size() > best->first.size())) best = &k;
        // A stray file stops the check instead of being skipped, which also catches a misspelt
        // extension.
        if (!best)
            throw ContentError("assets/resources/" + file, "", "is not a kind of resource the game reads");
        // Loaders take the path without its extension: with ".x" as the extension, "ui/button.x"
        // is loaded as "ui/button".
        best->second(resources, file.substr(0, file.size() - best->first.size()));
        ++count.resources;
    }
    return count;
}

}  // namespace platform
