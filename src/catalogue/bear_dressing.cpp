// Dressing the bear's model: worn pieces are clones of their model templates attached to the
// bones of the bear's skeleton (body armour as a second skinned mesh on the same skeleton), each
// named after its slot so that the next change finds it.
#include <string>

#include "catalogue/bear_stuff.h"
#include "catalogue/inst.h"
#include "platform/content/object_tree.h"
#include "platform/content/resources.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh.h"

namespace {

constexpr const char* kHead = "Armature/Body/Head";
constexpr const char* kLeftWrist = "Armature/Body/ShoulderLeft/HandLeft/WristLeft";
constexpr const char* kRightWrist = "Armature/Body/ShoulderRight/HandRight/WristRight";
constexpr const char* kFootRoot = "Armature/BodyBottom";
constexpr const char* kLeftFoot = "HipLeft/LegLeft/FootLeft";
constexpr const char* kRightFoot = "HipRight/LegRight/FootRight";
constexpr const char* kLeftBoot = "HipLeft/LegLeft/FootLeft/foot";

Inst* findInst() {
    platform::Object* o = platform::find("Inst");
    return o ? o->get<Inst>() : nullptr;
}

// The name an attached model carries: a flask in the paw stands where the weapon does.
std::string attachedName(std::string_view type) {
    return type == "item" ? std::string("weapon") : std::string(type);
}

std::shared_ptr<const platform::Material> loadMaterial(std::string_view type, const std::string& name) {
    platform::Resources* r = platform::Resources::current();
    if (!r) return nullptr;
    return r->load<platform::Material>("BearStuff/" + std::string(type) + "/Materials/" + name);
}

std::shared_ptr<const platform::ObjectTemplate> loadModel(std::string_view type, const std::string& name) {
    platform::Resources* r = platform::Resources::current();
    if (!r) return nullptr;
    return r->load<platform::ObjectTemplate>("BearStuff/" + std::string(type) + "/" + name);
}

void setMeshMaterial(platform::Object& obj, const std::shared_ptr<const platform::Material>& material) {
    if (auto* mesh = obj.get<platform::MeshRenderer>()) mesh->setMaterial(material);
}

// Body armour: a clone of the bear's own skinned body, given the armour's mesh and material, so it
// follows the same skeleton.
void equipBody(Inst& inst, const BearStuff& stuff, platform::Object& bear,
               const platform::ObjectTemplate& model,
               const std::shared_ptr<const platform::Material>& material) {
    platform::Object* body = bear.childNamed("Player1S");
    const platform::Object* armour = model.root ? model.root->childNamed(stuff.name) : nullptr;
    const auto* armourMesh = armour ? armour->get<platform::SkinnedMesh>() : nullptr;
    if (!body || !armourMesh) return;
    platform::Object& clone = inst.obj(*body);
    clone.setName("body");
    clone.setParent(&bear, true);
    if (auto* skin = clone.get<platform::SkinnedMesh>()) {
        skin->setMesh(armourMesh->mesh());
        skin->setMaterial(material);
    }
}

void attachBoots(Inst& inst, const platform::ObjectTemplate& model,
                 const std::shared_ptr<const platform::Material>& material, platform::Object& parent) {
    platform::Object* left = parent.find(kLeftFoot);
    platform::Object* right = parent.find(kRightFoot);
    if (!left || !right) return;
    platform::Object& first = inst.obj(*model.root);
    setMeshMaterial(first, material);
    first.setName("foot");
    BearStuff::initObj("foot", first, *left);
    platform::Object& second = inst.obj(*model.root);
    setMeshMaterial(second, material);
    second.setName("foot");
    BearStuff::initObj("foot", second, *right);
    second.setLocalScale({-1, 1, 1});  // the right boot is the left one's mirror image
}

}  // namespace

platform::Object* BearStuff::getParent(std::string_view type, platform::Object& bear) {
    if (type == "body") return &bear;
    if (type == "head") return bear.find(kHead);
    if (type == "shield") return bear.find(kLeftWrist);
    if (type == "weapon" || type == "item") return bear.find(kRightWrist);
    if (type == "foot") return bear.find(kFootRoot);
    return nullptr;
}

namespace {

// Destroys every child of `parent` named `name`: an old model whose destruction is still pending
// at the end of the frame keeps its name, so only the first of them would be the wrong one.
void destroyChildrenNamed(Inst& inst, platform::Object* parent, std::string_view name) {
    if (!parent) return;
    for (std::size_t i = 0; i < parent->childCount(); ++i)
        if (platform::Object* c = parent->child(i); c->name() == name) inst.destroy(c);
}

}  // namespace

void BearStuff::takeoff(std::string_view type, platform::Object& parent) {
    Inst* inst = findInst();
    if (!inst) return;
    if (type == "foot") {
        destroyChildrenNamed(*inst, parent.find(kLeftFoot), "foot");
        destroyChildrenNamed(*inst, parent.find(kRightFoot), "foot");
        return;
    }
    destroyChildrenNamed(*inst, &parent, type);
}

void BearStuff::initObj(std::string_view type, platform::Object& obj, platform::Object& parent) {
    obj.setName(attachedName(type));
    obj.setParent(&parent, false);
    obj.setLocalPosition({0, 0, 0});
    obj.setLocalScale({1, 1, 1});
    platform::Vec3 euler{-95, 0, 0};
    if (type == "foot") euler = {0, 0, -180};
    if (type == "weapon" || type == "item") euler = {-190, -10, 80};
    if (type == "shield") euler = {80, 0, -90};
    obj.setLocalEuler(euler);
}

void BearStuff::equip(std::string_view type, const BearStuff& stuff, platform::Object& bear, bool useItems) {
    Inst* inst = findInst();
    if (!inst || type == "ring") return;
    if (!useItems && isItem(type)) return;
    platform::Object* parent = getParent(type, bear);
    if (!parent) return;
    if (stuff.name == defStuff.name) {
        takeoff(type, *parent);
        return;
    }
    const std::string childName = attachedName(type);
    if (parent->childNamed(childName) || (type == "foot" && parent->find(kLeftBoot)))
        takeoff(childName, *parent);

    auto model = loadModel(type, stuff.name);
    auto material = loadMaterial(type, stuff.name);
    if (!model || !model->root) return;
    if (type == "body") {
        equipBody(*inst, stuff, bear, *model, material);
        return;
    }
    if (type == "foot") {
        attachBoots(*inst, *model, material, *parent);
        return;
    }
    platform::Object& clone = inst->obj(*model->root);
    clone.setName(std::string(type));
    setMeshMaterial(clone, material);
    initObj(type, clone, *parent);
}
