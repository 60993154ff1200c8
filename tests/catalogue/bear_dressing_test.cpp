// Dressing the bear's model: which slots show a piece, a piece replacing the one worn, boots on
// both feet, taking a piece off, the paw shared by the weapon and a flask, and the icon paths.
// The bear and the pieces are small templates under tests/fixtures/catalogue/resources.
#include <gtest/gtest.h>

#include <functional>

#include "catalogue/bear_stuff.h"
#include "catalogue/inst.h"
#include "platform/content/object_tree.h"
#include "platform/content/registry.h"
#include "platform/content/resources.h"
#include "platform/core/world.h"
#include "platform/render/register.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh.h"
#include "progress/game.h"

using namespace platform;

namespace {

// The bones that carry pieces, as paths from the bear's root. Body armour has no path here because
// it hangs from the root itself.
constexpr const char* kWrist = "Armature/Body/ShoulderRight/HandRight/WristRight";
constexpr const char* kHead = "Armature/Body/Head";
constexpr const char* kLeftFoot = "Armature/BodyBottom/HipLeft/LegLeft/FootLeft";
constexpr const char* kRightFoot = "Armature/BodyBottom/HipRight/LegRight/FootRight";

// Gives each test its own world with one scene and one bear. The tests dress the bear through
// equip, end the frame so that removed pieces are gone, and then look at the object tree.
class BearDressingTest : public ::testing::Test {
protected:
    BearDressingTest()
        : resources(std::filesystem::path(IRONPAW_TEST_FIXTURES) / "catalogue" / "resources") {}

    void SetUp() override {
        registerRenderComponents(Registry::global());
        Resources::setCurrent(&resources);
        World::setCurrent(&world);
        // The worn pieces are class-level and outlive a test, so they are cleared before and after
        // each one.
        Game::stuffs.clear();
        auto hub = std::make_unique<Scene>("Hub");
        hub->addRoot(std::make_unique<Object>("Inst")).add<Inst>();
        scene = &world.addScene(std::move(hub));
        bear = &world.instantiate(*resources.load<ObjectTemplate>("Models/Bear")->root, nullptr, scene);
    }
    void TearDown() override {
        // The world and the resources are members of the fixture and die with it, so the current
        // pointers must not outlast them.
        World::setCurrent(nullptr);
        Resources::setCurrent(nullptr);
        Game::stuffs.clear();
    }

    static BearStuff piece(std::string_view type, std::string_view name) {
        return BearStuff::getStuff(BearStuff::getList(type), name);
    }
    // "empty" stands for the empty piece and skips the catalogue lookup.
    void equip(std::string_view type, std::string_view name, bool useItems = false) {
        BearStuff::equip(type, name == "empty" ? BearStuff::defStuff : piece(type, name), *bear, useItems);
    }
    // The end of the frame, where destroyed objects go.
    void endFrame() { world.frame(0); }

    // The children of the bear's object at `path` ("" for the bear) named `name`.
    std::vector<Object*> worn(const std::string& path, const char* name) const {
        Object* parent = path.empty() ? bear : bear->find(path);
        std::vector<Object*> found;
        // A path that leads to no object gives an empty list, not a crash.
        for (std::size_t i = 0; parent && i < parent->childCount(); ++i)
            if (parent->child(i)->name() == name) found.push_back(parent->child(i));
        return found;
    }
    // Compared by address with what a renderer holds, so the checks rely on the same path loading
    // the same material object.
    const Material* material(const char* group, const char* name) {
        return resources.load<Material>(std::string("BearStuff/") + group + "/Materials/" + name).get();
    }
    // Null for a missing object or one without a renderer, so callers can pass a lookup's result
    // directly.
    static const Material* materialOf(const Object* o) {
        const Renderer* r = o ? o->get<Renderer>() : nullptr;
        return r ? r->material() : nullptr;
    }
    // Every object of the scene, counted.
    std::size_t objectCount() const {
        // A std::function, because the lambda has to call itself for the children. Each object
        // counts itself as 1 and adds its subtree.
        std::function<std::size_t(const Object&)> count = [&](const Object& o) {
            std::size_t n = 1;
            for (std::size_t i = 0; i < o.childCount(); ++i) n += count(*o.child(i));
            return n;
        };
        std::size_t n = 0;
        for (std::size_t i = 0; i < scene->rootCount(); ++i) n += count(*scene->root(i));
        return n;
    }

    // Declared before the world so that it is destroyed after it; scene and bear only point into
    // the world and own nothing.
    Resources resources;
    World world;
    Scene* scene = nullptr;
    Object* bear = nullptr;
};

TEST_F(BearDressingTest, RingsAndFlaskSlotsAreNotShown) {
    struct Case {
        const char* type;
        const char* name;
        bool useItems;
    };
    const Case cases[] = {
        {"ring", "RingLife1", false},    {"ring", "RingMax2", true},     {"item1", "healthFlask", false},
        {"item4", "healthFlask", false}, {"item", "healthFlask", false},
    };
    // Counting the whole scene catches a piece hung anywhere, not just at an expected bone. The
    // count is taken once, so every case must leave the tree as it was.
    const std::size_t objects = objectCount();
    for (const Case& c : cases) {
        equip(c.type, c.name, c.useItems);
        endFrame();
        EXPECT_EQ(objectCount(), objects) << c.type << " " << c.name;
    }
}

TEST_F(BearDressingTest, AFreshPieceReplacesTheOneWornOnceTheFrameEnds) {
    struct Case {
        const char* type;
        const char *first, *second;
        std::string parent;
        const char* child;
    };
    // The head and body cases put on the same piece twice: even then a new object is made and the
    // old one removed. Only the weapon case changes the material.
    const Case cases[] = {
        {"weapon", "Cudgel", "Axe", kWrist, "weapon"},
        {"head", "IronHat", "IronHat", kHead, "head"},
        {"body", "WoodenBody", "WoodenBody", "", "body"},
    };
    for (const Case& c : cases) {
        equip(c.type, c.first);
        endFrame();
        // ASSERT rather than EXPECT, because the next line indexes the list.
        ASSERT_EQ(worn(c.parent, c.child).size(), 1u) << c.type;
        EXPECT_EQ(materialOf(worn(c.parent, c.child)[0]), material(c.type, c.first)) << c.type;

        equip(c.type, c.second);
        // The new piece is attached at once while the old one stays in the tree until the frame
        // ends, so both are found here.
        EXPECT_EQ(worn(c.parent, c.child).size(), 2u) << "the old one goes at the end of the frame";
        endFrame();
        ASSERT_EQ(worn(c.parent, c.child).size(), 1u) << c.type;
        EXPECT_EQ(materialOf(worn(c.parent, c.child)[0]), material(c.type, c.second)) << c.type;
    }
}

TEST_F(BearDressingTest, BodyArmourFollowsTheBearsOwnSkeleton) {
    equip("body", "WoodenBody");
    endFrame();
    ASSERT_EQ(worn("", "body").size(), 1u);
    auto* armour = worn("", "body")[0]->get<SkinnedMesh>();
    ASSERT_NE(armour, nullptr);
    auto templ = resources.load<ObjectTemplate>("BearStuff/body/WoodenBody");
    // The armour keeps the mesh of its own template; only the bones it follows are exchanged.
    EXPECT_EQ(armour->mesh(), templ->root->childNamed("WoodenBody")->get<SkinnedMesh>()->mesh());
    // The first bone is the bear's own object, so the armour moves with the bear's animation and
    // not with a skeleton of its template.
    EXPECT_EQ(armour->bone(0), bear->find("Armature/Body"));
    ASSERT_EQ(worn("", "Player1S").size(), 1u) << "the bear's own body stays";
    EXPECT_NE(worn("", "Player1S")[0]->get<SkinnedMesh>()->mesh(), armour->mesh());
}

TEST_F(BearDressingTest, BootsGoOnBothFeetTheRightOneMirrored) {
    // The second pass puts boots on feet that already wear them and must still find one on each
    // foot, not two.
    for (int time = 0; time < 2; ++time) {
        equip("foot", "WoodenFoot");
        endFrame();
        ASSERT_EQ(worn(kLeftFoot, "foot").size(), 1u) << time;
        ASSERT_EQ(worn(kRightFoot, "foot").size(), 1u) << time;
        EXPECT_EQ(worn(kLeftFoot, "foot")[0]->localScale(), (Vec3{1, 1, 1}));
        // The same boot serves both feet; the scale of -1 on x mirrors it for the right one.
        EXPECT_EQ(worn(kRightFoot, "foot")[0]->localScale(), (Vec3{-1, 1, 1}));
        EXPECT_EQ(materialOf(worn(kRightFoot, "foot")[0]), material("foot", "WoodenFoot"));
    }
    // BodyBottom is the common parent of both legs; no boot may be left hanging there.
    EXPECT_TRUE(worn("Armature/BodyBottom", "foot").empty());
}

TEST_F(BearDressingTest, TheEmptyPieceTakesOffWhatIsWornAndDoesNothingOtherwise) {
    struct Case {
        const char* type;
        const char* name;
        std::vector<std::string> places;
        const char* child;
    };
    const Case cases[] = {
        {"head", "IronHat", {kHead}, "head"},
        {"foot", "WoodenFoot", {kLeftFoot, kRightFoot}, "foot"},
        {"weapon", "Axe", {kWrist}, "weapon"},
    };
    for (const Case& c : cases) {
        // Taken again for each case, since pieces in other slots would change the count.
        const std::size_t bare = objectCount();
        equip(c.type, c.name);
        endFrame();
        for (const std::string& place : c.places) ASSERT_EQ(worn(place, c.child).size(), 1u) << c.type;
        equip(c.type, "empty");
        endFrame();
        for (const std::string& place : c.places) EXPECT_TRUE(worn(place, c.child).empty()) << c.type;
        // The total shows that nothing of the piece stays behind elsewhere in the scene, beyond
        // the places checked above.
        EXPECT_EQ(objectCount(), bare) << c.type;
        // The slot is already bare here, so taking off again must neither remove nor add an
        // object.
        equip(c.type, "empty");
        endFrame();
        EXPECT_EQ(objectCount(), bare) << c.type;
    }
}

TEST_F(BearDressingTest, AFlaskInThePawStandsWhereTheWeaponDoes) {
    equip("weapon", "Cudgel");
    endFrame();
    // With useItems the flask is shown, as a child named "weapon" on the wrist. The shared name is
    // what lets the flask and the weapon replace each other, so the material has to tell them
    // apart.
    equip("item", "healthFlask", true);
    endFrame();
    ASSERT_EQ(worn(kWrist, "weapon").size(), 1u);
    EXPECT_EQ(materialOf(worn(kWrist, "weapon")[0]), material("item", "healthFlask"));

    equip("weapon", "Cudgel");
    endFrame();
    ASSERT_EQ(worn(kWrist, "weapon").size(), 1u);
    EXPECT_EQ(materialOf(worn(kWrist, "weapon")[0]), material("weapon", "Cudgel"));
}

// A drink played out within one frame (a long fixed step runs all its stages at once) takes the
// weapon out of the paw, puts the flask in and the weapon back before the frame ends.
TEST_F(BearDressingTest, TheWeaponBackInThePawWithinOneFrameLeavesNoFlask) {
    equip("weapon", "Cudgel");
    endFrame();
    // Nothing is destroyed until endFrame, so the old cudgel is still in the paw when the flask
    // arrives, and both are there when the new cudgel does. Removing just the first child named
    // "weapon" would hit the old cudgel twice and leave the flask beside the new one.
    equip("item", "healthFlask", true);
    equip("weapon", "Cudgel");
    endFrame();
    ASSERT_EQ(worn(kWrist, "weapon").size(), 1u);
    EXPECT_EQ(materialOf(worn(kWrist, "weapon")[0]), material("weapon", "Cudgel"));
}

TEST_F(BearDressingTest, IconPathsBySlotAndName) {
    // Three states of a slot are covered: holding a piece, holding the empty piece, and having no
    // entry at all. The last two must give the same default icon.
    Game::stuffs["head"] = piece("head", "IronHat");
    Game::stuffs["item2"] = piece("item2", "shieldFlask");
    Game::stuffs["item3"] = BearStuff::defStuff;
    struct Case {
        const char* type;
        const char* name;
        bool checkEmpty;
        const char* path;
    };
    // With checkEmpty false the worn pieces are not consulted: the weapon slot has no entry, yet
    // the axe's icon is returned. Numbered flask slots share the "item" folder, and default icons
    // lie under "BearStuffs" while the pieces' own lie under "BearStuff".
    const Case cases[] = {
        {"weapon", "Axe", false, "BearStuff/weapon/Icons/Axe"},
        {"item1", "healthFlask", false, "BearStuff/item/Icons/healthFlask"},
        {"item", "bigManaFlask", false, "BearStuff/item/Icons/bigManaFlask"},
        {"head", "IronHat", true, "BearStuff/head/Icons/IronHat"},  // the slot holds a piece
        {"item2", "shieldFlask", true, "BearStuff/item/Icons/shieldFlask"},
        {"item3", "shieldFlask", true, "BearStuffs/defIcons/item"},  // the slot is empty
        {"foot", "IronFoot", true, "BearStuffs/defIcons/foot"},      // the slot has no entry
        {"ring", "RingLife1", true, "BearStuffs/defIcons/ring"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BearStuff::getIconPath(c.type, c.name, c.checkEmpty), c.path) << c.type << " " << c.name;
}

}  // namespace
