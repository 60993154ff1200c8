/*
 * Walks every object of a scene and throws a ContentError naming the first one that breaks a rule.
 * An enemy has its own parts checked and then its siblings, through its parent. The paths repeat
 * those that Enemy::onCreate looks up, so the two must change together; Enemy itself passes over a
 * missing part in silence, and the error here is what reports it.
 */
#include "level/level_content_check.h"

#include "level/enemy.h"
#include "level/map_path.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content_error.h"
#include "platform/physics/collider.h"
#include "platform/render/skinned_mesh.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace {

using platform::ContentError;
using platform::Object;

// A missing object and an object without the component give the same error, since the enemy cannot
// use either.
template <class T>
void require(const Object& enemy, const char* path, const char* what) {
    const Object* o = enemy.find(path);
    if (!o || !o->get<T>())
        throw ContentError("", enemy.path(), std::string("an enemy needs ") + what + " at \"" + path + "\"");
}

// The cast accepts every class derived from Collider. One collider is either a trigger or solid,
// so an enemy needs at least two to pass both calls in checkEnemy.
bool hasCollider(const Object& o, bool trigger) {
    for (std::size_t i = 0; i < o.componentCount(); ++i)
        if (auto* c = dynamic_cast<const platform::Collider*>(o.component(i)); c && c->isTrigger == trigger) return true;
    return false;
}

void checkEnemy(const Object& enemy) {
    require<platform::Animator>(enemy, "model", "an animator");
    require<platform::SkinnedMesh>(enemy, "model/mesh", "a skinned mesh");
    if (!enemy.find("model/Armature/Bone"))
        throw ContentError("", enemy.path(), "an enemy needs its main bone at \"model/Armature/Bone\"");
    require<platform::CanvasGroup>(enemy, "Canvas", "a canvas group");
    require<platform::Image>(enemy, "Canvas/Health", "a health bar image");
    require<platform::Image>(enemy, "Canvas/Shield", "a shield bar image");
    for (const char* sound : {"Sounds/death", "Sounds/run", "Sounds/trigger", "Sounds/take"})
        require<platform::AudioSource>(enemy, sound, "an audio source");
    if (!hasCollider(enemy, true)) throw ContentError("", enemy.path(), "an enemy needs a trigger volume");
    if (!hasCollider(enemy, false))
        throw ContentError("", enemy.path(), "an enemy needs a solid collider that a touch can hit");
}

// Runs once for each enemy in the group, so a group of three is checked three times with the same
// result.
void checkGroup(const Object& group) {
    for (std::size_t i = 0; i < group.childCount(); ++i)
        if (!group.child(i)->get<Enemy>())
            throw ContentError("", group.child(i)->path(),
                               "every child of an enemy group must be an enemy (this one has no Enemy)");
}

void checkTree(const Object& o) {
    if (o.get<Enemy>()) {
        checkEnemy(o);
        // An enemy at the root of a scene has no parent and so no group to check.
        if (o.parent()) checkGroup(*o.parent());
    }
    if (o.get<MapPath>() && o.childCount() < 2)
        throw ContentError("", o.path(), "a level's path needs at least two markers, the start and one more");
    for (std::size_t i = 0; i < o.childCount(); ++i) checkTree(*o.child(i));
}

}  // namespace

void registerLevelContentChecks(platform::Registry& registry) {
    registry.addSceneCheck([](const std::string&, const std::vector<std::unique_ptr<Object>>& roots) {
        for (const auto& root : roots) checkTree(*root);
    });
}
