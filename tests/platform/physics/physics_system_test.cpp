// Trigger contacts after fixed steps and ray casts through the physics system, with colliders
// living on scene objects: moved by their parents, switched off, destroyed and cloned.
#include "platform/physics/physics_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/content/registry.h"
#include "platform/physics/register.h"

using namespace platform;

namespace {

// Writes "receiver<-other" for every contact it is told of.
struct ContactLog : ComponentOf<ContactLog> {
    static constexpr const char* kTypeName = "ContactLog";
    // Points to a list owned by the test. It must be set before the first contact, because the
    // hook writes straight through it.
    std::vector<std::string>* log = nullptr;
    // Contacts are told only to components that ask for them here; overriding onTriggerEnter is
    // not enough, as DeafLog shows.
    unsigned hooks() const override { return kHookTrigger; }
    void onTriggerEnter(Object& other) override { log->push_back(object().name() + "<-" + other.name()); }
};

// Would log too, but does not ask for contacts.
struct DeafLog : ComponentOf<DeafLog> {
    static constexpr const char* kTypeName = "DeafLog";
    std::vector<std::string>* log = nullptr;
    // The tests compare the whole log, so a single "deaf" line would fail them.
    void onTriggerEnter(Object& other) override { log->push_back("deaf " + other.name()); }
};

// One world with a physics system and a scene, both handed over to the world, which the fixture
// then reaches by reference. Members are built in the order written, so world has to stand before
// physics and scene.
struct PhysicsSystemTest : ::testing::Test {
    World world;
    PhysicsSystem& physics = world.addSystem(std::make_unique<PhysicsSystem>());
    Scene& scene = world.addScene(std::make_unique<Scene>("Level"));
    std::vector<std::string> log;

    Object& object(const char* name, Vec3 at, Object* parent = nullptr) {
        Object& o = world.createObject(name, parent, &scene);
        o.setLocalPosition(at);
        return o;
    }
    // Returns the new collider so that a test can set its size or radius in the same statement. A
    // box left as it is measures 1 along each side, which the ray distances below count on.
    template <class C>
    C& collider(Object& o, bool trigger = false, int layer = 0) {
        auto& c = o.add<C>();
        c.isTrigger = trigger;
        c.layer = layer;
        return c;
    }
    // All listeners write to the same log, so the order in which the two sides of a contact are
    // told can be checked as well.
    void listen(Object& o) { o.add<ContactLog>().log = &log; }
    // Returns only the contacts of this step, since the log is emptied first. The frame lasts
    // exactly one fixed time step, so that a physics step comes due in it.
    std::vector<std::string> step() {
        log.clear();
        world.frame(world.time().fixedDeltaTime);
        return log;
    }
    using Log = std::vector<std::string>;
};

TEST_F(PhysicsSystemTest, EnterIsToldToBothObjectsOncePerContact) {
    Object& enemy = object("Enemy", {0, 0, 0});
    collider<BoxCollider>(enemy, true).size = {2, 2, 2};
    listen(enemy);
    enemy.add<DeafLog>().log = &log;
    // As in a level: the body collider sits on a child, and the parent moves.
    Object& bear = object("Player", {5, 0, 0});
    // The log says "player", the object that holds the collider, and not "Player", the parent that
    // is moved.
    Object& body = object("player", {0, 0, 0}, &bear);
    collider<CapsuleCollider>(body).radius = 0.5f;
    listen(body);

    EXPECT_EQ(step(), Log{});
    // The trigger box is 2 wide and reaches x = 1. The capsule of radius 0.5 at 1.4 reaches back
    // to 0.9, so they overlap; at 3 it reaches only 2.5 and they part.
    bear.setLocalPosition({1.4f, 0, 0});
    EXPECT_EQ(step(), (Log{"Enemy<-player", "player<-Enemy"}));
    bear.setLocalPosition({1.2f, 0, 0});
    EXPECT_EQ(step(), Log{}) << "still in contact";
    bear.setLocalPosition({3, 0, 0});
    EXPECT_EQ(step(), Log{});
    bear.setLocalPosition({1.4f, 0, 0});
    EXPECT_EQ(step(), (Log{"Enemy<-player", "player<-Enemy"})) << "touching again after separating";
}

TEST_F(PhysicsSystemTest, PairsNeedATriggerAndTwoObjects) {
    Object& a = object("A", {0, 0, 0});
    collider<SphereCollider>(a);
    // Three pairs overlap here. A's own box and sphere are skipped because they share an object,
    // and the two spheres because neither is a trigger. What remains is A's box with B's sphere,
    // told once to each side.
    collider<BoxCollider>(a, true);  // a trigger on the same object as A's sphere
    listen(a);
    Object& b = object("B", {0.5f, 0, 0});
    collider<SphereCollider>(b);
    listen(b);
    EXPECT_EQ(step(), (Log{"A<-B", "B<-A"})) << "A's trigger with B's sphere only";

    // C and D stand 5 above the first two. A and B are still touching during the next step, but
    // add nothing to the log since their contact is not new.
    Object& c = object("C", {0, 5, 0});
    collider<SphereCollider>(c, true);
    listen(c);
    Object& d = object("D", {0, 5.5f, 0});
    collider<SphereCollider>(d, true);
    listen(d);
    EXPECT_EQ(step(), (Log{"C<-D", "D<-C"})) << "two triggers touch too";
}

TEST_F(PhysicsSystemTest, SwitchedOffOrDestroyedCollidersEndTheirPairsSilently) {
    Object& enemy = object("Enemy", {0, 0, 0});
    collider<BoxCollider>(enemy, true).size = {2, 2, 2};
    listen(enemy);
    // Switching off the whole object and switching off just the collider must have the same effect
    // on the pair.
    const std::function<void(Object&, bool)> ways[] = {
        [](Object& o, bool on) { o.setActive(on); },
        [](Object& o, bool on) { o.get<Collider>()->setEnabled(on); },
    };
    for (const auto& switchTo : ways) {
        Object& bear = object("player", {0.5f, 0, 0});
        // The player has no listener, so each contact leaves only the enemy's line.
        collider<SphereCollider>(bear);
        EXPECT_EQ(step(), Log{"Enemy<-player"});
        switchTo(bear, false);
        EXPECT_EQ(step(), Log{});
        switchTo(bear, true);
        EXPECT_EQ(step(), Log{"Enemy<-player"}) << "the pair had ended, so it enters anew";
        // The object still takes part in the next step, but its pair is already known and tells
        // nothing. By the second step it is gone, and its leaving is silent too.
        world.destroy(&bear);
        EXPECT_EQ(step(), Log{}) << "destroyed at the end of the frame it was still in";
        EXPECT_EQ(step(), Log{});
    }
    // Only the enemy's collider is left, so the destroyed players were removed from the system and
    // not merely from their pairs.
    EXPECT_EQ(physics.colliderCount(), 1u);

    // The original stays at x = 5, out of the enemy's reach, so the contact below can only come
    // from the clone.
    Object& bear = object("player", {5, 0, 0});
    collider<SphereCollider>(bear);
    step();
    Object& clone = world.instantiate(bear);
    clone.setLocalPosition({0.5f, 0, 0});
    EXPECT_EQ(step(), Log{"Enemy<-player"}) << "a clone's collider takes part";
}

TEST_F(PhysicsSystemTest, RaycastFindsTheNearestSelectedCollider) {
    auto place = [&](const char* name, float z, bool trigger, int layer) -> Object& {
        Object& o = object(name, {0, 0, z});
        collider<BoxCollider>(o, trigger, layer);
        return o;
    };
    // All four stand on the z axis, and each box begins half a unit before its centre: at 2.5,
    // 4.5, 7.5 and 149.5. The cases differ only in which of them the ray may stop at.
    place("Trigger", 3, true, 0);
    Object& blocker = place("Blocker", 5, false, 2);
    place("Enemy", 8, false, 0);
    place("Far", 150, false, 0);

    struct Case {
        const char* name;
        std::uint32_t mask;
        bool triggers;
        float maxDistance;
        const char* hit;
        float distance;
    };
    // Bit n of the mask stands for layer n, so this has every bit set but the third and lets the
    // ray pass the blocker.
    const std::uint32_t notLayer2 = ~(1u << 2);
    const Case cases[] = {
        {"every layer", kAllLayers, false, 100, "Blocker", 4.5f},
        {"all but layer 2", notLayer2, false, 100, "Enemy", 7.5f},
        {"triggers asked for", kAllLayers, true, 100, "Trigger", 2.5f},
        {"only layer 5", 1u << 5, false, 100, nullptr, 0},
        {"beyond the reach", notLayer2, false, 7, nullptr, 0},
        {"reach exactly at the surface", notLayer2, false, 7.5f, "Enemy", 7.5f},
    };
    for (const auto& c : cases) {
        // The direction has length 2 on purpose. Distances are expected in world units, so the
        // blocker's face is at 4.5; without normalising it would come out as 2.25.
        auto hit = physics.raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask, c.triggers);
        if (!c.hit) {
            EXPECT_FALSE(hit) << c.name;
            continue;
        }
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->object->name(), c.hit) << c.name;
        EXPECT_EQ(hit->collider, hit->object->get<Collider>()) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-5f) << c.name;
        EXPECT_NEAR(hit->point.z, c.distance, 1e-5f) << c.name;
    }
    // No step runs in between, so the ray must notice the change at once. This call leaves out
    // mask and triggers, and still passes the trigger at z = 3: by default triggers are not hit.
    blocker.setActive(false);
    auto hit = physics.raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Enemy") << "an inactive collider is passed through";
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 0}, 100)) << "no direction, no ray";
}

TEST(PhysicsComponents, SceneFieldsAndLayerRange) {
    Registry registry;
    registerPhysicsComponents(registry);
    LoadContext ctx;
    const std::pair<const char*, std::vector<const char*>> kinds[] = {
        {"BoxCollider", {"center", "size", "isTrigger", "layer"}},
        {"SphereCollider", {"center", "radius", "isTrigger", "layer"}},
        {"CapsuleCollider", {"center", "radius", "height", "isTrigger", "layer"}},
    };
    for (const auto& [kind, fields] : kinds) {
        const ComponentType* type = registry.find(kind);
        ASSERT_TRUE(type) << kind;
        for (const char* f : fields) EXPECT_TRUE(type->field(f)) << kind << "." << f;
        auto c = type->make();
        // Goes through the registered field, as scene data would, and not through the member. 31
        // is the highest layer that has a bit in the 32-bit mask.
        type->field("layer")->read(*c, Json(31), ctx);
        EXPECT_EQ(static_cast<Collider&>(*c).layer, 31);
        // The nearest values outside each end of the range. The read must throw; reaching the line
        // after it is the failure.
        for (int bad : {32, -1}) {
            try {
                type->field("layer")->read(*c, Json(bad), ctx);
                ADD_FAILURE() << kind << " took layer " << bad;
            } catch (const ContentError& e) {
                EXPECT_EQ(e.reason(), "a layer is 0 to 31, not " + std::to_string(bad));
            }
        }
    }
}

}  // namespace
