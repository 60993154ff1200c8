// The scene library: every scene file under assets/scenes/, read and validated once, and
// instantiated into a fresh Scene each time it is loaded.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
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
    // Reads one scene file (if not read yet); throws ContentError.
    void read(const std::string& name);
    bool has(const std::string& name) const { return scenes_.count(name) != 0; }
    std::vector<std::string> names() const;
    // A new scene built from the file; throws ContentError when there is no such scene.
    std::unique_ptr<Scene> instantiate(const std::string& name);

private:
    std::filesystem::path dir_;
    Resources& resources_;
    std::map<std::string, std::vector<std::unique_ptr<Object>>> scenes_;
};

}  // namespace platform
