// Handles and the weak references built on them, across the reuse of a slot: once an object is
// deleted its slot goes to a later object, and whatever still names the old one reads as empty.
#include "platform/core/handle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"

using namespace platform;

namespace {

struct Tag : ComponentOf<Tag> {
    static constexpr const char* kTypeName = "Tag";
};

// What a test keeps of an object after it is gone.
struct Kept {
    // The handle is kept next to the references because its slot index shows whether a later
    // object took the same slot.
    Handle handle;
    Ref<Object> object;
    Ref<Tag> tag;
};

constexpr int kObjects = 8;

struct SlotReuse : ::testing::Test {
    World world;

    Scene& scene(const std::string& name) { return world.addScene(std::make_unique<Scene>(name)); }
    // Creates the objects as roots of the scene. The list holds handles and weak references, not
    // plain pointers, so it can still be queried after the objects are deleted.
    std::vector<Kept> fill(Scene& s, const std::string& prefix) {
        std::vector<Kept> kept;
        for (int i = 0; i < kObjects; ++i) {
            Object& o = world.createObject(prefix + std::to_string(i), nullptr, &s);
            kept.push_back({o.handle(), Ref<Object>(&o), Ref<Tag>(&o.add<Tag>())});
        }
        return kept;
    }
};

TEST_F(SlotReuse, ReferencesToDeletedObjectsStayEmptyWhenTheirSlotsGoToNewObjects) {
    // Both ways merely queue the removal; the frame that follows carries it out. That is why the
    // first loop can still go through k.object while it is destroying.
    const struct {
        const char* name;
        std::function<void(World&, Scene&, std::vector<Kept>&)> remove;
    } ways[] = {
        {"destroyed",
         [](World& w, Scene&, std::vector<Kept>& kept) {
             for (Kept& k : kept) w.destroy(k.object.get());
             w.frame(0.01f);
         }},
        {"scene unloaded",
         [](World& w, Scene& s, std::vector<Kept>&) {
             w.unloadScene(s.name());
             w.frame(0.01f);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        Scene& old = scene(std::string("Old ") + way.name);
        std::vector<Kept> kept = fill(old, "Old");
        // After the second way the scene behind `old` is gone, so nothing below may use that
        // reference; the new objects go into a scene of their own.
        way.remove(world, old, kept);
        std::vector<Kept> fresh = fill(scene(std::string("New ") + way.name), "New");

        // Counts pairs of an old and a new object with the same slot index. Without at least one,
        // the checks below would pass without testing reuse.
        int reused = 0;
        for (const Kept& k : kept)
            for (const Kept& f : fresh) reused += k.handle.index == f.handle.index;
        ASSERT_GT(reused, 0) << "no new object took a freed slot, so nothing here is tested";
        for (const Kept& k : kept) {
            EXPECT_FALSE(k.handle.alive());
            EXPECT_EQ(k.handle.object(), nullptr);
            EXPECT_FALSE(k.object) << "a reference to a deleted object must not name its slot's new one";
            EXPECT_FALSE(k.tag) << "nor a reference to one of its components";
            // Two handles may share an index here, so equality has to depend on more than the
            // index.
            for (const Kept& f : fresh) EXPECT_NE(k.handle, f.handle);
        }
        for (const Kept& f : fresh) {
            // Stops the test if the reference is empty, since the lines below dereference it.
            ASSERT_TRUE(f.object);
            EXPECT_EQ(f.handle.object(), f.object.get());
            EXPECT_EQ(f.tag.get(), f.object->get<Tag>());
        }
    }
}

TEST_F(SlotReuse, AHandleStaysDeadThroughManyLaterUsesOfItsSlot) {
    Scene& s = scene("A");
    Object& first = world.createObject("First", nullptr, &s);
    // Copied by value, because `first` dangles once the frame has run.
    const Handle original = first.handle();
    world.destroy(&first);
    world.frame(0.01f);
    int reuses = 0;
    // Each round deletes its object again, which frees a slot for the next round.
    for (int round = 0; round < 50; ++round) {
        Object& o = world.createObject("Next", nullptr, &s);
        if (o.handle().index == original.index) ++reuses;
        EXPECT_FALSE(original.alive()) << "after " << round << " later objects";
        world.destroy(&o);
        world.frame(0.01f);
    }
    // At least two reuses are needed to go beyond a single change of owner.
    EXPECT_GT(reuses, 1) << "the slot was not handed out again, so nothing here is tested";
    EXPECT_FALSE(Handle{}.alive()) << "a default handle never names an object";
}

}  // namespace
