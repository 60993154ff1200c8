// A skinned mesh: primitive parts each bound to a bone of a rig's transform hierarchy.
//
// Bones are paths below the skinned mesh's parent (the model root), so a clone of the mesh object
// placed beside it follows the same skeleton. The parts are shared data: setMesh() gives this
// renderer another mesh's parts (body armour takes the shape of the armour template's mesh).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

namespace platform {

struct SkinnedPart {
    std::string bone;  // path below the model root; empty: the root itself
    MeshPart part;
};
using SkinnedMeshData = std::vector<SkinnedPart>;

class SkinnedMesh : public ComponentOf<SkinnedMesh, Renderer> {
public:
    static constexpr const char* kTypeName = "SkinnedMesh";
    static void describe(TypeBuilder<SkinnedMesh>& t);
    void onCreate() override {
        Renderer::onCreate();
        joinRenderSystem(*this);
    }
    void onDestroy() override { leaveRenderSystem(*this); }

    std::shared_ptr<const SkinnedMeshData> mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const SkinnedMeshData> mesh);
    // The bone object of part i, found below the model root (cached; found again when gone).
    Object* bone(std::size_t i);

private:
    std::shared_ptr<const SkinnedMeshData> mesh_ = std::make_shared<SkinnedMeshData>();
    std::vector<Ref<Object>> bones_;
    Ref<Object> bonesRoot_;
};

}  // namespace platform
