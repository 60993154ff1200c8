// A mesh made of primitive parts, drawn with the object's transform.
//
// Scene files write a single part as {"shape": "sphere", "color": ...} or several as
// {"parts": [{"shape": "box", "position": [...], "rotation": [...], "scale": [...], "color": ...}]}.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/shape.h"

namespace platform {

struct MeshPart {
    Shape shape = Shape::Box;
    Vec3 position;
    Vec3 rotation;  // Euler degrees
    Vec3 scale{1, 1, 1};
    Color color;
    Mat4 local() const { return Mat4::trs(position, Quat::euler(rotation), scale); }
};

// Reads a part (with an optional "bone" when `bone` is given) from a scene file's object.
MeshPart readMeshPart(const Json& j, std::string* bone);
Json writeMeshPart(const MeshPart& part);

class MeshRenderer : public ComponentOf<MeshRenderer, Renderer> {
public:
    static constexpr const char* kTypeName = "MeshRenderer";
    static void describe(TypeBuilder<MeshRenderer>& t);
    void onCreate() override {
        Renderer::onCreate();
        joinRenderSystem(*this);
    }
    void onDestroy() override { leaveRenderSystem(*this); }

    std::vector<MeshPart> parts;
};

}  // namespace platform
