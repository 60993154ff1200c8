// The scene library: every scene file under assets/scenes/, validated once at the start, and read
// again into a fresh Scene each time it is loaded. Keeping every scene's tree for the whole run
// would hold megabytes (five in all, most of them the levels') that a load reads again in a few
// milliseconds.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/content/object_tree.h"
#include "platform/core/scene.h"

namespace platform {

class SceneLibrary {
public:
    SceneLibrary(std::filesystem::path scenesDir, Resources& resources)
        : dir_(std::move(scenesDir)), resources_(resources) {}

    // Reads and validates every scene file; throws ContentError on the first bad one.
    void readAll();
    // The top-level objects of one scene file, read and validated; throws ContentError.
    std::vector<std::unique_ptr<Object>> read(const std::string& name);
    // The scenes read so far, by name.
    std::vector<std::string> names() const { return {names_.begin(), names_.end()}; }
    // A new scene built from the file; throws ContentError when there is no such scene or the
    // file no longer reads.
    std::unique_ptr<Scene> instantiate(const std::string& name);

private:
    std::filesystem::path dir_;
    Resources& resources_;
    std::set<std::string> names_;
};

}  // namespace platform
