// The rules a level scene must keep, checked when it is read: each rule broken once gives one
// message naming the object; a scene that keeps them all passes.
#include "level/level_content_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "level/fight_fixture.h"
#include "level/map_path.h"
#include "platform/content/content_error.h"
#include "platform/physics/collider.h"

using namespace platform;

namespace {

// A scene's top-level objects: a path with `markers` markers (up to 3) and a group of two enemies.
std::vector<std::unique_ptr<Object>> scene(int markers = 2) {
    std::vector<std::unique_ptr<Object>> roots;
    auto path = std::make_unique<Object>("MapPath");
    path->add<MapPath>();
    const char* names[] = {"P0", "P1", "P2"};
    for (int i = 0; i < markers; ++i) path->addChild(std::make_unique<Object>(names[i]));
    roots.push_back(std::move(path));
    auto groups = std::make_unique<Object>("Enemies");
    // makeGroup gives each enemy the full set of parts, so the scene passes until a test breaks
    // something. Its second enemy is the "Enemy2" named in the paths below.
    groups->addChild(fight_fixture::makeGroup("Group1", {EnemyType::Farmer, EnemyType::Ricar}, {0, 0, -10}));
    roots.push_back(std::move(groups));
    return roots;
}

// The message the level's checks give for `roots`, or "" when they pass.
std::string check(const std::vector<std::unique_ptr<Object>>& roots) {
    // A registry of its own keeps these checks out of the global one that the fight fixture fills.
    Registry registry;
    registerLevelContentChecks(registry);
    try {
        // The first ContentError ends the loop, so one message comes back even when a change
        // breaks several rules.
        for (const auto& c : registry.sceneChecks()) c("Map1", roots);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

// The part before the first slash picks a top-level object and the rest is looked up below it:
// "Enemies/Group1/Enemy2" splits into "Enemies" and "Group1/Enemy2". Without a slash the top-level
// object itself is returned. An unknown first part throws; the rest has to exist, since the result
// of find is dereferenced directly.
Object& at(const std::vector<std::unique_ptr<Object>>& roots, const char* path) {
    std::string_view p(path);
    std::size_t slash = p.find('/');
    for (const auto& r : roots)
        if (r->name() == p.substr(0, slash))
            return slash == std::string_view::npos ? *r : *r->find(p.substr(slash + 1));
    throw std::runtime_error(std::string("no ") + path);
}

// The collider's type is enough to pick it, because makeEnemy adds one sphere, the trigger, and
// one box, the solid one.
template <class C>
void setTrigger(Object& o, bool trigger) {
    o.get<C>()->isTrigger = trigger;
}

// Covers both sides of the limit: 0 and 1 markers are refused with the same message, 2 and 3 pass.
TEST(LevelContentCheck, AGoodScenePassesAndItsPathNeedsTwoMarkers) {
    const std::string refused =
        "object \"MapPath\": a level's path needs at least two markers, the start and one more";
    for (auto [markers, message] :
         {std::pair{0, refused}, {1, refused}, {2, std::string()}, {3, std::string()}})
        EXPECT_EQ(check(scene(markers)), message) << markers;
}

TEST(LevelContentCheck, EachBrokenRuleOfAGroupNamesTheObject) {
    // Breaking the second enemy also shows that the check goes past the first child of a group.
    const char* enemy = "Enemies/Group1/Enemy2";
    struct Case {
        std::function<void(const std::vector<std::unique_ptr<Object>>&)> breakIt;
        std::string message;
    };
    // A renamed part can no longer be found by its path, which to the check is the same as a
    // missing one. The lambda keeps the two pointers by value; they point to string literals, so
    // they are still good when the case runs.
    auto rename = [](const char* path, const char* name) {
        return [=](const std::vector<std::unique_ptr<Object>>& r) { at(r, path).setName(name); };
    };
    const std::string prefix = std::string("object \"") + enemy + "\": an enemy needs ";
    // Renaming "model" also cuts off the mesh and the bone below it, yet the animator is the part
    // expected in the message, so it has to be checked before them. The same goes for "Canvas" and
    // its two bars.
    const Case cases[] = {
        {rename("Enemies/Group1/Enemy2/model", "body"), prefix + "an animator at \"model\""},
        {rename("Enemies/Group1/Enemy2/model/mesh", "skin"), prefix + "a skinned mesh at \"model/mesh\""},
        {rename("Enemies/Group1/Enemy2/model/Armature/Bone", "Root"),
         prefix + "its main bone at \"model/Armature/Bone\""},
        {rename("Enemies/Group1/Enemy2/Canvas", "Bars"), prefix + "a canvas group at \"Canvas\""},
        {rename("Enemies/Group1/Enemy2/Canvas/Health", "Life"),
         prefix + "a health bar image at \"Canvas/Health\""},
        {rename("Enemies/Group1/Enemy2/Canvas/Shield", "Armour"),
         prefix + "a shield bar image at \"Canvas/Shield\""},
        {rename("Enemies/Group1/Enemy2/Sounds/death", "die"), prefix + "an audio source at \"Sounds/death\""},
        {rename("Enemies/Group1/Enemy2/Sounds/run", "walk"), prefix + "an audio source at \"Sounds/run\""},
        {rename("Enemies/Group1/Enemy2/Sounds/trigger", "shout"),
         prefix + "an audio source at \"Sounds/trigger\""},
        {rename("Enemies/Group1/Enemy2/Sounds/take", "ouch"), prefix + "an audio source at \"Sounds/take\""},
        {[=](const auto& r) { setTrigger<SphereCollider>(at(r, enemy), false); },
         prefix + "a trigger volume"},
        {[=](const auto& r) { setTrigger<BoxCollider>(at(r, enemy), true); },
         prefix + "a solid collider that a touch can hit"},
        {[](const auto& r) { at(r, "Enemies/Group1").addChild(std::make_unique<Object>("Rock")); },
         "object \"Enemies/Group1/Rock\": every child of an enemy group must be an enemy (this one has no "
         "Enemy)"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since breakIt changes the objects in place: the vector it gets
        // is const, but what its pointers lead to is not.
        auto roots = scene();
        c.breakIt(roots);
        EXPECT_EQ(check(roots), c.message) << c.message;
    }
}

}  // namespace
