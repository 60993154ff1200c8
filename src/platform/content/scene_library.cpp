/*
 * Reads scene files into lists of top-level objects and builds scenes from them. Both readAll and
 * instantiate go through read, so a scene is validated again on each load, and the trees readAll
 * makes are dropped once they have passed.
 */
#include "platform/content/scene_library.h"

#include <algorithm>

namespace platform {

namespace fs = std::filesystem;

void SceneLibrary::readAll() {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_, ec))
        if (e.path().extension() == ".json") files.push_back(e.path().stem().string());
    // Directory iteration has no set order; sorting makes the first bad file reported the same on
    // each run.
    std::sort(files.begin(), files.end());
    for (const auto& name : files) read(name);
}

std::vector<std::unique_ptr<Object>> SceneLibrary::read(const std::string& name) {
    std::string label = "assets/scenes/" + name + ".json";
    fs::path file = dir_ / (name + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw ContentError(label, "", "no such scene file");
    Json desc = TreeReader::parseFile(file, label);
    if (!desc.is_object() || !desc.contains("objects") || !desc["objects"].is_array())
        throw ContentError(label, "", "a scene file holds {\"objects\": [ ... ]}");
    for (auto it = desc.begin(); it != desc.end(); ++it)
        if (it.key() != "objects") throw ContentError(label, "", "unknown key \"" + it.key() + "\"");
    TreeReader reader(Registry::global(), resources_, label);
    std::vector<std::unique_ptr<Object>> roots;
    for (const auto& o : desc["objects"]) roots.push_back(reader.readObject(o, ""));
    // Scene checks need the whole list of roots, so they run after the last object is read.
    for (const Registry::SceneCheck& check : Registry::global().sceneChecks()) {
        try {
            check(name, roots);
        } catch (const ContentError& e) {
            throw e.at(label, "");
        }
    }
    // Reached only when reading and checks succeeded, so a failing scene adds no name.
    names_.insert(name);
    return roots;
}

std::unique_ptr<Scene> SceneLibrary::instantiate(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    for (auto& root : read(name)) scene->addRoot(std::move(root));
    return scene;
}

}  // namespace platform
