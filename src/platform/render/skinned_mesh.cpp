/*
 * Reads and writes a mesh's parts as scene data and finds the bone object each part follows. Parts
 * are shared between meshes, while the bone cache belongs to each component and is filled lazily
 * by bone().
 */
#include "platform/render/skinned_mesh.h"

namespace platform {

void SkinnedMesh::describe(TypeBuilder<SkinnedMesh>& t) {
    t.resource("material", &SkinnedMesh::materialPath, {"material", ".mat"});
    t.field("color", &SkinnedMesh::tint);
    t.custom(
        "parts",
        [](SkinnedMesh& m, const Json& j, LoadContext&) {
            if (!j.is_array()) throw ContentError("expected a list of parts, each with a \"bone\"");
            auto data = std::make_shared<SkinnedMeshData>();
            for (const auto& p : j) {
                SkinnedPart sp;
                sp.part = readMeshPart(p, &sp.bone);
                data->push_back(std::move(sp));
            }
            m.setMesh(std::move(data));
        },
        [](const SkinnedMesh& m) {
            Json a = Json::array();
            for (const auto& sp : *m.mesh()) {
                Json j = writeMeshPart(sp.part);
                j["bone"] = sp.bone;
                a.push_back(j);
            }
            return a;
        });
}

void SkinnedMesh::setMesh(std::shared_ptr<const SkinnedMeshData> mesh) {
    // Null becomes an empty list, so mesh_ can be dereferenced without a check.
    mesh_ = mesh ? std::move(mesh) : std::make_shared<SkinnedMeshData>();
    // bone() notices only a changed part count, so a new mesh of equal size would otherwise keep
    // the old bones.
    bones_.clear();
}

Object* SkinnedMesh::bone(std::size_t i) {
    Object* root = object().parent() ? object().parent() : &object();
    // Moving to another parent or a different part count empties the cache. The index must be
    // below the part count.
    if (bonesRoot_.get() != root || bones_.size() != mesh_->size()) {
        bones_.assign(mesh_->size(), Ref<Object>());
        bonesRoot_ = Ref<Object>(root);
    }
    if (!bones_[i]) {
        const std::string& path = (*mesh_)[i].bone;
        bones_[i] = Ref<Object>(path.empty() ? root : root->find(path));
    }
    return bones_[i].get();
}

}  // namespace platform
