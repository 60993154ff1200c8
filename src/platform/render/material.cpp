/*
 * Turns a material's JSON file into a new shared Material. Fields the file leaves out keep their
 * defaults, and an unknown field or unreadable value throws, so the caller never receives a
 * half-read material.
 */
#include "platform/render/material.h"

#include "platform/content/fields.h"
#include "platform/content/object_tree.h"

namespace platform {

std::shared_ptr<Material> Material::load(const std::filesystem::path& file, Resources& resources) {
    std::string label = "assets/resources/" + resources.pathOf(file, "");
    Json j = TreeReader::parseFile(file, label);
    if (!j.is_object()) throw ContentError(label, "", "a material is an object of fields");
    auto m = std::make_shared<Material>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string why;
        bool good = true;
        if (it.key() == "color")
            good = readValue(it.value(), m->color, why);
        else if (it.key() == "shaded")
            good = readValue(it.value(), m->shaded, why);
        else if (it.key() == "rim")
            good = readValue(it.value(), m->rim, why);
        else if (it.key() == "texture") {
            // An empty path means no texture and passes. Any other must resolve with ".png", so a
            // wrong path fails at load.
            good = readValue(it.value(), m->texture, why);
            if (good && !m->texture.empty() && !resources.resolve(m->texture, ".png"))
                throw ContentError(label, "", "missing sprite resource \"" + m->texture + "\"");
        } else
            throw ContentError(label, "", "unknown material field \"" + it.key() + "\"");
        // Reached by known fields alone; the failed reader's reason in why completes the message.
        if (!good) throw ContentError(label, "", "field \"" + it.key() + "\": " + why);
    }
    return m;
}

}  // namespace platform
