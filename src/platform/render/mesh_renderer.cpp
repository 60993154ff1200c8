/*
 * Converts mesh parts between JSON and MeshPart, and registers the renderer's fields with the type
 * builder. The "shape" and "parts" fields both fill the same list through readMeshPart, while
 * saving goes through writeMeshPart.
 */
#include "platform/render/mesh_renderer.h"

namespace platform {

// Starts from a default part and overwrites what the object names, so {} gives a white-space-free
// default: a box at scale 1. With a null bone, a "bone" key is rejected as unknown.
MeshPart readMeshPart(const Json& j, std::string* bone) {
    if (!j.is_object())
        throw ContentError(
            "a part is an object with \"shape\", \"position\", \"rotation\", \"scale\", \"color\"");
    MeshPart p;
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string why;
        bool good = true;
        const std::string& k = it.key();
        if (k == "shape") {
            // Assumes failure first, so a value that is not a string and a name missing from the
            // table end in the same error.
            good = false;
            why = "unknown shape";
            if (it.value().is_string())
                for (const auto& [name, s] : shapeNames())
                    if (name == it.value().get<std::string>()) p.shape = s, good = true;
        } else if (k == "position") {
            good = readValue(it.value(), p.position, why);
        } else if (k == "rotation") {
            good = readValue(it.value(), p.rotation, why);
        } else if (k == "scale") {
            good = readValue(it.value(), p.scale, why);
        } else if (k == "color") {
            good = readValue(it.value(), p.color, why);
        } else if (k == "bone" && bone) {
            good = readValue(it.value(), *bone, why);
        } else {
            throw ContentError("unknown part field \"" + k + "\"");
        }
        if (!good) throw ContentError("part field \"" + k + "\": " + why);
    }
    return p;
}

// Writes each field even at its default; "bone" is not part of MeshPart, so it is not written
// here.
Json writeMeshPart(const MeshPart& p) {
    Json j = Json::object();
    for (const auto& [name, s] : shapeNames())
        if (s == p.shape) j["shape"] = name;
    j["position"] = writeValue(p.position);
    j["rotation"] = writeValue(p.rotation);
    j["scale"] = writeValue(p.scale);
    j["color"] = writeValue(p.color);
    return j;
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.resource("material", &MeshRenderer::materialPath, {"material", ".mat"});
    t.field("color", &MeshRenderer::tint);
    // Shorthand for one part: "sphere" is wrapped as {"shape": "sphere"} and replaces the whole
    // list. It has no writer, since "parts" saves the same data.
    t.custom("shape",
             [](MeshRenderer& m, const Json& j, LoadContext&) {
                 m.parts.assign(1, readMeshPart(Json{{"shape", j}}, nullptr));
             },
             {});
    t.custom(
        "parts",
        [](MeshRenderer& m, const Json& j, LoadContext&) {
            if (!j.is_array()) throw ContentError("expected a list of parts");
            // Replaces earlier parts instead of adding to them, so an empty list leaves none.
            m.parts.clear();
            for (const auto& p : j) m.parts.push_back(readMeshPart(p, nullptr));
        },
        [](const MeshRenderer& m) {
            Json a = Json::array();
            for (const auto& p : m.parts) a.push_back(writeMeshPart(p));
            return a;
        });
}

}  // namespace platform
