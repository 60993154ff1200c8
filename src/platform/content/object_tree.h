// Object trees from content files: scenes and object templates (models, interface pieces).
//
// An object is written as
//   { "name": "HubCanvas", "active": true, "position": [x, y, z], "rotation": [ex, ey, ez],
//     "scale": [sx, sy, sz], "components": { "TypeName": { "field": value, ... } },
//     "children": [ ... ] }
// or as an instance of a template resource, whose own keys then override the template's root:
//   { "instance": "UI/LevelButton", "name": "Level3",
//     "override": { "Text": { "components": { "TextLabel": { "text": "3" } } } } }
// "override" maps paths below the instance to partial objects (name, active, transform,
// components, children) that are merged in. Unknown keys, component types and fields, values of
// the wrong type and missing resources are errors naming the file, the object path and the reason.
// Every component also takes "enabled": false, to start switched off.
#pragma once

#include <memory>
#include <string>

#include "platform/content/fields.h"
#include "platform/content/registry.h"
#include "platform/content/resources.h"
#include "platform/core/object.h"

namespace platform {

// A template resource: a free-standing object tree that is cloned into scenes.
struct ObjectTemplate {
    static constexpr const char* kExtension = ".json";
    std::unique_ptr<Object> root;
    static std::shared_ptr<ObjectTemplate> load(const std::filesystem::path& file, Resources& resources);
};

class TreeReader {
public:
    // The deepest an object may sit below its scene's root, templates included: far deeper than
    // any content needs, and shallow enough for every walk over a tree.
    static constexpr int kMaxDepth = 100;

    TreeReader(const Registry& registry, Resources& resources, std::string fileLabel)
        : registry_(registry), resources_(resources), file_(std::move(fileLabel)) {}

    std::unique_ptr<Object> readObject(const Json& desc, const std::string& parentPath);

    // Reads a whole JSON file; throws ContentError naming it when it does not parse.
    static Json parseFile(const std::filesystem::path& file, const std::string& label);

private:
    void applySpec(Object& target, const Json& desc, const std::string& path, bool isOverride);
    void applyComponents(Object& target, const Json& components, const std::string& path);
    [[noreturn]] void fail(const std::string& path, const std::string& reason) const;

    const Registry& registry_;
    Resources& resources_;
    std::string file_;
    int depth_ = 0;  // of the object being read, below the outermost readObject
};

}  // namespace platform
