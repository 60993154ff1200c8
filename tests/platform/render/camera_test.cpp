// Camera projections: known points of the view, round trips between world points, window pixels
// and rays, and a ray cast through a pixel that finds what the camera shows there.
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/physics/physics_system.h"

using namespace platform;

namespace {

// Projects world points to viewport and pixel positions, turns pixels back into rays, and checks
// that both directions agree. The world's screen size feeds the pixel positions and the aspect
// ratio, so each test sets it before asking a camera anything. Points worked out by hand pin the
// projection down first; the round trips then only need the two directions to match, and the last
// test sends such rays into the physics system.
struct CameraTest : ::testing::Test {
    World world;
    Scene& scene = world.addScene(std::make_unique<Scene>("Level"));

    // Position and angles are local to the parent. Each call adds another camera to the scene;
    // earlier ones stay but do not matter, as the tests ask the returned camera directly.
    Camera& camera(Vec3 at, Vec3 euler, float fov = 60, Object* parent = nullptr) {
        Object& o = world.createObject("Camera", parent, &scene);
        o.setLocalPosition(at);
        o.setLocalEuler(euler);
        Camera& c = o.add<Camera>();
        c.fieldOfView = fov;
        return c;
    }
};

void expectNear(Vec3 got, Vec3 want, float tolerance, const char* what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

TEST_F(CameraTest, KnownPointsOfTheView) {
    world.screen() = {1280, 720};
    // At depth d the view reaches d * t up and d * t * aspect to the side: about 5.77 and 10.26 at
    // depth 10.
    const float t = std::tan(30 * kDegToRad);  // half the vertical field of 60 degrees
    const float aspect = 1280.0f / 720.0f;
    struct Case {
        const char* name;
        // Viewport coordinates run from 0 to 1 with y up, screen coordinates in pixels with y
        // down, so the top edge is viewport y = 1 and screen y = 0. In both, z is the depth in
        // front of the camera.
        Vec3 at, euler, point, viewport, screen;
    };
    // In the last row the camera is 10 above the ground and looks straight down, so the ground is
    // at depth 10 and a point 10 * t along +z falls on the upper edge.
    const Case cases[] = {
        {"straight ahead", {0, 0, 0}, {}, {0, 0, 10}, {0.5f, 0.5f, 10}, {640, 360, 10}},
        {"top edge", {0, 0, 0}, {}, {0, 10 * t, 10}, {0.5f, 1, 10}, {640, 0, 10}},
        {"right edge", {0, 0, 0}, {}, {10 * t * aspect, 0, 10}, {1, 0.5f, 10}, {1280, 360, 10}},
        {"bottom left corner", {0, 0, 0}, {}, {-4 * t * aspect, -4 * t, 4}, {0, 0, 4}, {0, 720, 4}},
        {"turned to +x", {1, 2, 3}, {0, 90, 0}, {6, 2, 3}, {0.5f, 0.5f, 5}, {640, 360, 5}},
        {"looking down, +z at the top", {0, 10, 0}, {90, 0, 0}, {0, 0, 10 * t}, {0.5f, 1, 10}, {640, 0, 10}},
    };
    for (const auto& c : cases) {
        Camera& cam = camera(c.at, c.euler);
        expectNear(cam.worldToViewportPoint(c.point), c.viewport, 1e-4f, c.name);
        // Pixel values run up to 1280 and not 1, so rounding weighs more and the tolerance is
        // wider.
        expectNear(cam.worldToScreenPoint(c.point), c.screen, 2e-2f, c.name);
        // The renderer's matrices agree with the projection above.
        Mat4 clip = cam.projectionMatrix() * cam.viewMatrix();
        Vec3 ndc = clip.transformPoint(c.point) / c.viewport.z;  // clip w is the view depth
        // After the division x and y run from -1 to 1, so viewport 0.5 becomes 0 and viewport 1
        // stays 1.
        EXPECT_NEAR(ndc.x, c.viewport.x * 2 - 1, 1e-4f) << c.name;
        EXPECT_NEAR(ndc.y, c.viewport.y * 2 - 1, 1e-4f) << c.name;
    }
}

TEST_F(CameraTest, PixelsRaysAndPointsRoundTrip) {
    struct Case {
        const char* name;
        int width, height;
        float fov;
        // The parent's scale must not distort the view or stretch the rays, though it does move
        // the camera.
        Vec3 at, euler, parentScale;
    };
    const Case cases[] = {
        {"level camera looking down the path", 1280, 720, 60, {-2, 8, -6}, {40, 15, 0}, {1, 1, 1}},
        {"portrait window, narrow field", 720, 1280, 35, {3, 1, 2}, {-10, 200, 5}, {1, 1, 1}},
        {"under a scaled parent", 1024, 768, 75, {0, 2, 0}, {20, -30, 0}, {2, 3, 0.5f}},
    };
    // Some lie outside some of the windows, such as y = 1200 in one 720 high. The mapping must
    // hold there as well, so nothing may be clamped to the window.
    const Vec2 pixels[] = {{0, 0}, {100, 50}, {640, 360}, {1000, 700}, {5, 1200}};
    for (const auto& c : cases) {
        world.screen() = {c.width, c.height};
        Object& parent = world.createObject("Rig", nullptr, &scene);
        parent.setLocalScale(c.parentScale);
        Camera& cam = camera(c.at, c.euler, c.fov, &parent);
        for (Vec2 px : pixels) {
            Ray ray = cam.screenPointToRay(px);
            EXPECT_NEAR(length(ray.direction), 1, 1e-5f) << c.name;
            // The depth is measured along the view axis and not along the ray, so it is the same
            // for a corner pixel as for the middle.
            EXPECT_NEAR(cam.worldToViewportPoint(ray.origin).z, cam.nearClip, 1e-3f)
                << c.name << ": starts on the near plane";
            // Any point along a ray must fall on the pixel the ray came from, whatever its
            // distance.
            for (float d : {1.0f, 7.5f, 60.0f}) {
                Vec3 s = cam.worldToScreenPoint(ray.at(d));
                EXPECT_NEAR(s.x, px.x, 0.05f) << c.name;
                EXPECT_NEAR(s.y, px.y, 0.05f) << c.name;
                EXPECT_GT(s.z, 0) << c.name;
            }
        }
        // And from the world: a point seen at a pixel lies on that pixel's ray.
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{4, -1, 9}, Vec3{-3, 5, 2}}) {
            Vec3 s = cam.worldToScreenPoint(p);
            if (s.z <= 0) continue;  // behind the camera
            Ray ray = cam.screenPointToRay({s.x, s.y});
            Vec3 toPoint = p - ray.origin;
            // The direction has length 1, so the dot product is the distance along the ray to the
            // spot nearest the point. What is left over is the sideways miss, allowed to be a
            // thousandth of the distance.
            float along = dot(toPoint, ray.direction);
            EXPECT_GT(along, 0) << c.name;
            EXPECT_LT(length(toPoint - ray.direction * along), 1e-3f * length(toPoint)) << c.name;
        }
    }
}

TEST_F(CameraTest, ARayThroughAPixelHitsWhatTheCameraShowsThere) {
    world.screen() = {1280, 720};
    auto& physics = world.addSystem(std::make_unique<PhysicsSystem>());
    Camera& cam = camera({-2.5f, 6, -4}, {45, 20, 0});
    auto place = [&](const char* name, Vec3 at) -> Object& {
        Object& o = world.createObject(name, nullptr, &scene);
        o.setLocalPosition(at);
        o.add<CapsuleCollider>();
        return o;
    };
    Object& near = place("Near", {1, 1, 4});
    Object& far = place("Far", {3, 1, 8});

    for (Object* target : {&near, &far}) {
        Vec3 s = cam.worldToScreenPoint(target->position());
        // No frame has run yet, so the ray must find the colliders where their objects stand now.
        auto hit = physics.raycast(cam.screenPointToRay({s.x, s.y}), 100);
        ASSERT_TRUE(hit) << target->name();
        EXPECT_EQ(hit->object, target);
    }
    // Something between the camera and the far one takes the ray.
    Vec3 s = cam.worldToScreenPoint(far.position());
    Ray ray = cam.screenPointToRay({s.x, s.y});
    // Far is about 14 from the camera, so a blocker 4 along the same ray stands well in front of
    // it.
    Object& blocker = place("Blocker", ray.at(4));
    auto hit = physics.raycast(ray, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &blocker);
}

}  // namespace
