// The object tree and the frame loop: path lookup, deferred destroy, clones, weak references,
// the fixed-step accumulator and the time scale.
#include "platform/core/world.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/ref.h"

using namespace platform;

namespace {

// Counts its callbacks and records their order in a shared log.
struct Probe : ComponentOf<Probe> {
    static constexpr const char* kTypeName = "Probe";
    // Points to the fixture's log and doesn't own it. While it is null the probe just counts.
    std::vector<std::string>* log = nullptr;
    int created = 0, frames = 0, steps = 0;
    // The mask asks for the frame and fixed-step callbacks. onCreate has no bit here and is called
    // all the same.
    unsigned hooks() const override { return kHookFrame | kHookFixedStep; }
    void onCreate() override {
        ++created;
        if (log) log->push_back("create " + object().name());
    }
    void onFrame(float) override { ++frames; }
    void onFixedStep(float) override {
        ++steps;
        if (log) log->push_back("step " + object().name());
    }
};

// Destroys the object "Victim" in its fixed step.
struct Killer : ComponentOf<Killer> {
    static constexpr const char* kTypeName = "Killer";
    unsigned hooks() const override { return kHookFixedStep; }
    // Looks the victim up anew in each step. Once it has been deleted, find returns null, so
    // destroy has to accept null.
    void onFixedStep(float) override { world().destroy(world().find("Victim")); }
};

struct WorldTest : ::testing::Test {
    World world;
    std::vector<std::string> log;

    // Fills the scene before the world owns it. The returned reference is to the scene now held by
    // the world and is good until that scene is unloaded.
    Scene& scene(const std::string& name, std::initializer_list<const char*> roots) {
        auto s = std::make_unique<Scene>(name);
        for (const char* r : roots) s->addRoot(std::make_unique<Object>(r));
        return world.addScene(std::move(s));
    }
    // The log is attached after add returns, so a creation that runs inside add is counted but not
    // logged. Tests that need the "create" line add the probe before the world sees the object, or
    // while the object is inactive.
    Probe& probe(Object& o) {
        auto& p = o.add<Probe>();
        p.log = &log;
        return p;
    }
};

TEST_F(WorldTest, PathLookupSearchesScenesInLoadOrderAndBelowObjects) {
    Scene& a = scene("A", {"Canvas"});
    scene("B", {"Canvas", "Other"});
    Object& left = world.createObject("Left", a.root(0));
    Object& xp = world.createObject("XP", &left);
    world.createObject("Text", &xp);

    // Both scenes have a "Canvas" root, and the scene loaded first wins. "Other" exists in B
    // alone, so finding it shows that the search goes on to later scenes.
    EXPECT_EQ(world.find("Canvas"), a.root(0));
    EXPECT_EQ(world.find("Canvas/Left/XP/Text"), xp.child(0));
    EXPECT_EQ(left.find("XP/Text"), xp.child(0));
    EXPECT_EQ(world.find("Other")->scene()->name(), "B");
    EXPECT_EQ(world.find("Canvas/Nope"), nullptr);
    EXPECT_EQ(world.find("Missing/XP"), nullptr);
    EXPECT_EQ(xp.child(0)->path(), "Canvas/Left/XP/Text");
}

TEST_F(WorldTest, PathLookupFallsThroughToALaterRootOfTheSameName) {
    scene("A", {"Canvas"});
    Scene& b = scene("B", {"Canvas"});
    Object& deep = world.createObject("Deep", b.root(0));
    // The first "Canvas" has no "Deep" below it. The lookup must try the whole path under each
    // matching root instead of giving up at the first.
    EXPECT_EQ(world.find("Canvas/Deep"), &deep);
}

TEST_F(WorldTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Scene& s = scene("A", {"Root"});
    Object& child = world.createObject("Child", s.root(0));
    Ref<Object> ref(&child);
    // Only queues the object. Until the frame ends it stays in the tree, can be found by path and
    // can be reached through references.
    world.destroy(&child);

    EXPECT_TRUE(ref);
    EXPECT_EQ(s.root(0)->childCount(), 1u);  // still counts as a child until the frame ends
    EXPECT_EQ(world.find("Root/Child"), &child);
    world.frame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(s.root(0)->childCount(), 0u);
}

TEST_F(WorldTest, ReferencesToComponentsAndSubtreesGoEmptyWithTheirObject) {
    Scene& s = scene("A", {"Root"});
    Object& mid = world.createObject("Mid", s.root(0));
    Object& leaf = world.createObject("Leaf", &mid);
    Ref<Probe> p(&probe(leaf));
    Ref<Object> leafRef(&leaf);
    // Only the middle object is named, yet its leaf and the leaf's component go with it.
    world.destroy(&mid);
    world.frame(0.01f);
    EXPECT_FALSE(p);
    EXPECT_FALSE(leafRef);
}

TEST_F(WorldTest, UnloadEmptiesReferencesIntoTheScene) {
    Scene& s = scene("Hub", {"HubCanvas"});
    Ref<Object> canvas(s.root(0));
    world.unloadScene("Hub");
    EXPECT_TRUE(canvas);  // queued until the end of the frame
    // From here on `s` refers to a scene that no longer exists; just the weak reference may be
    // asked.
    world.frame(0.01f);
    EXPECT_FALSE(canvas);
    EXPECT_EQ(world.sceneNamed("Hub"), nullptr);
}

TEST_F(WorldTest, CloneIsIndependentAndRunsItsOwnCreation) {
    Scene& s = scene("A", {"Template"});
    Object& tmpl = *s.root(0);
    Object& part = world.createObject("Part", &tmpl);
    part.setLocalPosition({1, 2, 3});
    Probe& original = probe(part);
    // Empties the log so that what follows shows the clone's creation alone.
    log.clear();

    // The copied probe writes to the same log as the original, which is how its "create Part" line
    // arrives there. The original's count stays at 1, since cloning doesn't create it again.
    Object& copy = world.instantiate(tmpl);
    Object* copiedPart = copy.find("Part");
    ASSERT_NE(copiedPart, nullptr);
    EXPECT_NE(copiedPart, &part);
    EXPECT_EQ(copiedPart->localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(log, std::vector<std::string>{"create Part"});
    EXPECT_EQ(original.created, 1);

    copiedPart->setLocalPosition({9, 9, 9});
    copiedPart->setName("Renamed");
    EXPECT_EQ(part.localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(part.name(), "Part");
    // Deleting the copy must leave the template's subtree in place.
    world.destroy(&copy);
    world.frame(0.01f);
    EXPECT_EQ(world.find("Template/Part"), &part);
}

TEST_F(WorldTest, CreationRunsInFileOrderDepthFirstAndOnlyOncePerComponent) {
    // Built by hand instead of through scene(), so that the probes have their log before addScene
    // runs the creation. The order is parent, its children, then the next root.
    auto s = std::make_unique<Scene>("A");
    Object& a = s->addRoot(std::make_unique<Object>("a"));
    Object& a1 = a.addChild(std::make_unique<Object>("a1"));
    Object& b = s->addRoot(std::make_unique<Object>("b"));
    probe(a);
    probe(a1);
    probe(b);
    world.addScene(std::move(s));
    EXPECT_EQ(log, (std::vector<std::string>{"create a", "create a1", "create b"}));
    world.frame(0.01f);
    // The size stays 3 only if no creation repeats and no fixed step runs, as a step would add a
    // line of its own. The 0.01 second frame is short enough for that.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(WorldTest, InactiveObjectIsCreatedWhenFirstActivated) {
    Scene& s = scene("A", {"Root"});
    Object& hidden = world.createObject("Hidden", s.root(0));
    // Must come before the probe is added, otherwise the object would be active when it gets its
    // component.
    hidden.setActive(false);
    Probe& p = probe(hidden);
    EXPECT_EQ(p.created, 0);
    // Long enough for fixed steps to run, so a count of 0 shows that inactive objects are passed
    // over.
    world.frame(0.05f);
    EXPECT_EQ(p.steps, 0);
    hidden.setActive(true);
    EXPECT_EQ(p.created, 1);
    hidden.setActive(false);
    hidden.setActive(true);
    EXPECT_EQ(p.created, 1);
}

TEST_F(WorldTest, AccumulatorRunsWholeFixedStepsAndCarriesTheRest) {
    Scene& s = scene("A", {"Root"});
    Probe& p = probe(*s.root(0));
    world.time().fixedDeltaTime = 0.02f;
    struct Case {
        float frame;
        // A running total, because the same probe counts across all the cases.
        int stepsAfter;
    };
    // 0.015 → 0 steps; +0.015 (0.03) → 1; +0.015 (0.025) → 2; +0.05 (0.055) → 4 and 0.015 left.
    for (Case c : {Case{0.015f, 0}, Case{0.015f, 1}, Case{0.015f, 2}, Case{0.05f, 4}}) {
        world.frame(c.frame);
        EXPECT_EQ(p.steps, c.stepsAfter) << "after a frame of " << c.frame;
    }
    // One frame callback for each frame, including the first, which ran no fixed step.
    EXPECT_EQ(p.frames, 4);
}

TEST_F(WorldTest, TimeScaleMultipliesTheFixedClockAndZeroStopsIt) {
    Scene& s = scene("A", {"Root"});
    Probe& p = probe(*s.root(0));
    world.time().timeScale = 0;
    // Frame callbacks go on at scale 0; only the fixed clock stands still.
    for (int i = 0; i < 10; ++i) world.frame(0.02f);
    EXPECT_EQ(p.steps, 0);
    EXPECT_EQ(p.frames, 10);
    world.time().timeScale = 2;
    world.frame(0.02f);
    // At scale 2 a frame of 0.02 seconds moves the clock by 0.04, enough for two steps. deltaTime
    // reports the scaled value.
    EXPECT_EQ(p.steps, 2);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0.04f);
}

TEST_F(WorldTest, StallDropsTimeInsteadOfSpiralling) {
    Scene& s = scene("A", {"Root"});
    Probe& p = probe(*s.root(0));
    // Far more time than the step limit allows in one frame, so the steps stop at the limit.
    world.frame(10.0f);
    EXPECT_EQ(p.steps, world.time().maxFixedStepsPerFrame);
    // A frame of no length would still run steps if the surplus had been carried over. The
    // unchanged count shows it was dropped.
    world.frame(0.0f);
    EXPECT_EQ(p.steps, world.time().maxFixedStepsPerFrame);
}

TEST_F(WorldTest, ObjectDestroyedDuringAStepStillRunsThisFrameAndNotTheNext) {
    // The killer is the first root, so its step runs before the victim's and the victim is already
    // queued when its turn comes.
    Scene& s = scene("A", {"Killer", "Victim"});
    s.root(0)->add<Killer>();
    probe(*s.root(1));
    log.clear();
    world.frame(0.02f);
    EXPECT_EQ(log, std::vector<std::string>{"step Victim"});  // ran in the frame it was destroyed in
    EXPECT_EQ(world.find("Victim"), nullptr);
    world.frame(0.02f);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(WorldTest, SceneLoadsCompleteAtTheEndOfTheFrameBeforeTheNextStep) {
    // The source builds a scene on request from its name. The probe gets its log before the world
    // owns the scene, so the creation is logged.
    world.setSceneSource([&](const std::string& name) {
        auto sc = std::make_unique<Scene>(name);
        auto& o = sc->addRoot(std::make_unique<Object>(name + "Root"));
        probe(o);
        return sc;
    });
    std::vector<std::string> loaded;
    world.onSceneLoaded([&](Scene& sc) { loaded.push_back(sc.name()); });
    world.loadScene("Hub");
    EXPECT_TRUE(world.sceneOperationsPending());
    EXPECT_EQ(world.find("HubRoot"), nullptr);
    // With no time passing, this frame does just its end-of-frame work: the load completes and
    // creation runs, but no step follows until the next frame.
    world.frame(0.0f);
    EXPECT_FALSE(world.sceneOperationsPending());
    EXPECT_EQ(loaded, std::vector<std::string>{"Hub"});
    EXPECT_EQ(log, std::vector<std::string>{"create HubRoot"});
    world.frame(0.02f);
    EXPECT_EQ(log.back(), "step HubRoot");
}

TEST_F(WorldTest, ReparentKeepsTheWorldPose) {
    Scene& s = scene("A", {"Parent", "Child"});
    Object& parent = *s.root(0);
    Object& child = *s.root(1);
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalRotation(Quat::yaw(90));
    parent.setLocalScale({2, 2, 2});
    child.setLocalPosition({1, 2, 3});
    // Has to recompute the child's local values. If it kept the local position (1, 2, 3), the
    // parent's scale alone would put the child at y = 4 instead of 2.
    child.setParent(&parent);
    Vec3 p = child.position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_EQ(child.parent(), &parent);
    // The child has moved from the scene's list of roots to its new parent.
    EXPECT_EQ(s.rootCount(), 1u);
}

TEST(Euler, AppliesZThenXThenY) {
    // Yaw 90 turns +z to +x; the heading read back matches.
    Quat q = Quat::euler({0, 90, 0});
    Vec3 f = q.rotate({0, 0, 1});
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    EXPECT_NEAR(q.yawDegrees(), 90, 1e-3);
    // z first, then x: (0, 0, 90) then (90, 0, 0) sends +x to +y, then to +z... check against the product.
    Quat zx = Quat::euler({90, 0, 90});
    // The right-hand factor acts first, so the product is written in the reverse of the order in
    // which the turns apply.
    Quat manual = Quat::axisAngle({1, 0, 0}, 90) * Quat::axisAngle({0, 0, 1}, 90);
    Vec3 a = zx.rotate({1, 0, 0}), b = manual.rotate({1, 0, 0});
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
    // Reading the angles back gives an equivalent rotation (the triple itself is not unique).
    for (Vec3 angles : {Vec3{-95, 0, 0}, Vec3{-190, -10, 80}, Vec3{80, 0, -90}, Vec3{30, 200, 10}}) {
        Quat q1 = Quat::euler(angles), q2 = Quat::euler(q1.eulerAngles());
        // Where the three axes end up fixes a rotation completely. Comparing the quaternions'
        // components would be too strict, since q and -q are the same rotation.
        for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
            Vec3 r1 = q1.rotate(v), r2 = q2.rotate(v);
            EXPECT_NEAR(length(r1 - r2), 0, 1e-4) << angles.x << " " << angles.y << " " << angles.z;
        }
    }
}

TEST(RandomRange, IsUniformInHalfOpenRangeAndRepeatsWithTheSeed) {
    Random a(42), b(42);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        int v = a.range(3, 6);
        // These two stop the test before a value outside 3 to 5 could index past the end of
        // `seen`.
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        ++seen[v - 3];
        EXPECT_EQ(v, b.range(3, 6));
    }
    // 3000 draws over three values average 1000 each, so 800 leaves wide room for chance, and the
    // fixed seed makes the result repeatable.
    for (int n : seen) EXPECT_GT(n, 800);
    // An empty or reversed range gives back its first bound.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(7, 2), 7);
}

}  // namespace
