// The render system's members: drawn components join at their creation (loaded, added or cloned)
// and leave with their object or their scene, so the renderer never visits a destroyed one; and
// the world matrices a drawn frame works out once per stamp follow every move of a parent.
#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

using namespace platform;

namespace {

struct RenderSystemTest : ::testing::Test {
    World world;
    RenderSystem& drawn = world.addSystem(std::make_unique<RenderSystem>());

    Object& root(const std::string& scene) {
        auto s = std::make_unique<Scene>(scene);
        s->addRoot(std::make_unique<Object>("Root"));
        return *world.addScene(std::move(s)).root(0);
    }
    std::size_t meshes() const { return drawn.members<MeshRenderer>().size(); }
};

TEST_F(RenderSystemTest, DrawnThingsJoinAtCreationAndLeaveWithTheirObjectOrScene) {
    Object& r = root("S");
    Object& a = world.createObject("A", &r);
    a.add<MeshRenderer>();
    world.createObject("Sun", &r).add<Light>();
    EXPECT_EQ(meshes(), 1u);
    EXPECT_EQ(drawn.members<Light>().size(), 1u);

    Object& copy = world.instantiate(a);
    ASSERT_EQ(meshes(), 2u);
    EXPECT_EQ(&drawn.members<MeshRenderer>()[1]->object(), &copy);

    world.destroy(&a);
    world.frame(0);
    ASSERT_EQ(meshes(), 1u);
    EXPECT_EQ(&drawn.members<MeshRenderer>()[0]->object(), &copy);

    world.unloadScene("S");
    world.frame(0);
    EXPECT_EQ(meshes(), 0u);
    EXPECT_EQ(drawn.members<Light>().size(), 0u);
}

TEST(StampedWorldMatrix, IsTheTreesProductAndANewStampSeesEveryMove) {
    World world;
    auto s = std::make_unique<Scene>("S");
    s->addRoot(std::make_unique<Object>("Top"));
    Object& top = *world.addScene(std::move(s)).root(0);
    Object& mid = world.createObject("Mid", &top);
    Object& leaf = world.createObject("Leaf", &mid);
    top.setLocalPosition({1, 2, 3});
    mid.setLocalEuler({0, 90, 0});
    mid.setLocalScale({2, 2, 2});
    leaf.setLocalPosition({0, 0, 1});
    auto same = [](const Mat4& a, const Mat4& b) {
        for (int i = 0; i < 16; ++i)
            if (std::abs(a.m[i] - b.m[i]) > 1e-5f) return false;
        return true;
    };
    EXPECT_TRUE(same(leaf.worldMatrixAt(1), leaf.worldMatrix()));
    // The top moves between two drawn frames: the leaf's next matrix follows it.
    top.setLocalPosition({-4, 0, 0});
    EXPECT_TRUE(same(leaf.worldMatrixAt(2), leaf.worldMatrix()));
    EXPECT_TRUE(same(mid.worldMatrixAt(2), mid.worldMatrix()));
}

}  // namespace
