// Clip bindings follow the tree: when the object a track animates is replaced, re-created from a
// pattern (as the hub's menus rebuild their rows), moved away or only added after the clip
// started, the clip drives whatever stands at the track's path now, never a stale object.
#include <gtest/gtest.h>

#include <functional>

#include "anim_test_world.h"
#include "platform/core/ref.h"

using namespace platform;
using platform::test::AnimTestWorld;
using platform::test::clipOf;

namespace {

// Moves "Arm/Hand" along x from 0 to 10 over one second, over and over.
constexpr const char* kSlide = R"({"name": "Slide", "length": 1, "loop": true, "tracks": [
    {"path": "Arm/Hand", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]}]})";
constexpr float kStep = 0.1f;

// Root/Arm/Hand with the slide played by an Animation or, as the bear's rig does, by the default
// state of an Animator; Pattern (with a child Hand) is a separate subtree to clone from.
struct Rig {
    AnimTestWorld w;
    Object& root = w.object("Root");
    Object& arm = w.world.createObject("Arm", &root);
    Object& pattern = w.object("Pattern");

    Rig(bool withAnimator, bool withHand) {
        w.world.createObject("Hand", &pattern);
        if (withHand) w.world.createObject("Hand", &arm);
        if (withAnimator) {
            root.add<Animator>().setDefaultState(clipOf(kSlide), true);
        } else {
            auto& anim = root.add<Animation>();
            anim.addClip(clipOf(kSlide));
            anim.play("Slide");
        }
    }
    Object* hand() { return w.world.find("Root/Arm/Hand"); }
};

struct Change {
    const char* name;
    bool handAtStart;
    // Changes the tree between two frames; returns the object that was animated before, when it
    // stays alive somewhere else.
    std::function<Object*(Rig&)> apply;
};

const Change kChanges[] = {
    {"replaced by a new object of the same name", true,
     [](Rig& r) -> Object* {
         r.w.world.destroy(r.hand());
         r.w.world.createObject("Hand", &r.arm);
         return nullptr;
     }},
    {"re-created from a pattern and renamed", true,
     [](Rig& r) -> Object* {
         r.w.world.destroy(r.hand());
         r.w.world.instantiate(r.pattern, &r.arm).setName("Hand");
         return nullptr;
     }},
    {"its parent re-created with a new subtree", true,
     [](Rig& r) -> Object* {
         r.w.world.destroy(&r.arm);
         r.w.world.instantiate(r.pattern, &r.root).setName("Arm");
         return nullptr;
     }},
    {"moved away while another takes its place", true,
     [](Rig& r) -> Object* {
         Object* old = r.hand();
         old->setParent(&r.root, false);
         r.w.world.createObject("Hand", &r.arm);
         return old;
     }},
    {"only added after the clip started", false,
     [](Rig& r) -> Object* {
         r.w.world.createObject("Hand", &r.arm);
         return nullptr;
     }},
};

}  // namespace

TEST(AnimBinding, AClipDrivesWhatStandsAtItsPathAfterTheTreeChanges) {
    for (const Change& change : kChanges) {
        for (bool withAnimator : {false, true}) {
            SCOPED_TRACE(std::string(change.name) +
                         (withAnimator ? ", by an animator" : ", by an animation"));
            Rig rig(withAnimator, change.handAtStart);
            rig.w.frames(2, kStep);
            Ref<Object> before(rig.hand());
            Object* movedAway = change.apply(rig);
            const float heldX = movedAway ? movedAway->localPosition().x : 0;
            // One frame in which a destroyed object still stands in the tree, one after it is gone.
            rig.w.frames(2, kStep);

            Object* now = rig.hand();
            ASSERT_NE(now, nullptr);
            EXPECT_NE(now, before.get());
            EXPECT_NEAR(now->localPosition().x, 4, 1e-3) << "the clip's pose at 0.4 s";
            if (movedAway) {
                EXPECT_EQ(movedAway->localPosition().x, heldX) << "what left the path is no longer driven";
            } else if (change.handAtStart) {
                EXPECT_FALSE(before) << "the old object is gone";
            }
            rig.w.frames(3, kStep);
            EXPECT_NEAR(rig.hand()->localPosition().x, 7, 1e-3) << "and goes on driving it";
        }
    }
}
