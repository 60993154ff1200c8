// The driver's "tap" and "key" commands on an engine built in-process: a tap touches, for exactly
// one frame, the window pixel where the rendering camera sees the object (and picks that camera as
// the renderer does); a key is down for one frame and up the next; every mistake answers ok:false
// and neither steps a frame nor touches anything.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/driver.h"
#include "platform/input/named_keys.h"
#include "platform/render/camera.h"

using namespace platform;

namespace {

// What one frame's callbacks saw of the input.
struct SeenFrame {
    std::vector<Touch> touches;
    bool pointerPressed = false;
    std::string keysPressed, keysHeld;  // key names, space separated
};

// Copies the input state out of the world in the frame callback, because a touch or a press lasts
// one frame and is gone when the driver's answer arrives. The tests send a command, the driver
// steps frames, this component appends one record per frame, and the tests read the records by
// index.
struct InputLog : ComponentOf<InputLog> {
    static constexpr const char* kTypeName = "InputLog";
    // Borrowed from the test's Driven. It must be set before the first frame, as onFrame uses it
    // without a check.
    std::vector<SeenFrame>* frames = nullptr;
    unsigned hooks() const override { return kHookFrame; }
    void onFrame(float) override {
        const Input& in = *world().system<Input>();
        SeenFrame f{in.touches(), in.pointerPressed(), "", ""};
        // Walks the keys by number, which needs them to run from 0 to kKeyCount - 1 without a gap.
        // A name is followed by a space, so a single key gives its name and one space, and a
        // second key would make the text longer.
        for (std::size_t k = 0; k < kKeyCount; ++k) {
            if (in.keyPressed(static_cast<Key>(k)))
                f.keysPressed += std::string(keyName(static_cast<Key>(k))) + " ";
            if (in.keyHeld(static_cast<Key>(k)))
                f.keysHeld += std::string(keyName(static_cast<Key>(k))) + " ";
        }
        frames->push_back(f);
    }
};

Options headless() {
    Options o;
    o.mode = Options::Mode::Drive;
    o.headless = true;
    o.ads = "none";
    return o;
}

// A headless engine under the driver with one scene, "Level", that logs what each frame sees.
struct Driven {
    // The order of these fields matters: the driver and the world reference need the engine, and
    // the level needs the world. The constructor body runs after all of them are built, so the log
    // can be given the address of `frames`.
    Engine engine{headless(), IRONPAW_TEST_FIXTURES "/render"};
    Driver driver{engine, 1.0 / 60};
    World& world = engine.world();
    Scene& level = world.addScene(std::make_unique<Scene>("Level"));
    std::vector<SeenFrame> frames;

    Driven() { world.createObject("Log", nullptr, &level).add<InputLog>().frames = &frames; }

    // `at` is relative to the parent when there is one. The scene is then passed as null and the
    // `scene` argument has no effect; without a parent or a scene the object goes to the top of
    // "Level".
    Object& object(const std::string& name, Vec3 at, Object* parent = nullptr, Scene* scene = nullptr) {
        Object& o = world.createObject(name, parent, parent ? nullptr : (scene ? scene : &level));
        o.setLocalPosition(at);
        return o;
    }
    Camera& camera(const std::string& name, Vec3 at, Vec3 euler = {}, Object* parent = nullptr,
                   Scene* scene = nullptr) {
        Object& o = object(name, at, parent, scene);
        o.setLocalEuler(euler);
        return o.add<Camera>();
    }
    Json send(const Json& request) { return driver.handle(request.dump()); }
    // A step of zero frames runs nothing, yet its answer carries the frame count, so the counter
    // can be read without adding a record to the log.
    long framesRun() { return send({{"cmd", "step"}, {"frames", 0}})["frames"].get<long>(); }
};

// Projects the object's world position, not its local one, and drops the third component, which is
// no pixel coordinate.
Vec2 screenOf(const Camera& camera, const Object& o) {
    Vec3 p = camera.worldToScreenPoint(o.position());
    return {p.x, p.y};
}

TEST(DriverTap, TouchesWhereTheCameraSeesTheObjectForOneFrame) {
    struct Case {
        const char* name;
        World::Screen screen;
        Vec3 cameraAt, cameraEuler;
        Vec3 parentAt, objectAt;  // the object sits under a parent, so its world position differs
        Vec2 expected;            // a known pixel, or {-1, -1}: the camera's own projection decides
    };
    // In the first row the parent at z = 4 and the object at z = 6 under it give a world position
    // of (0, 0, 10), straight ahead of a camera at the origin, so the pixel is the centre of
    // 1280x720: (640, 360). A tap that used the local position would pass this row, since (0, 0,
    // 6) is on the same axis; the other rows, with parent or camera off the axis, are there for
    // that.
    const Case cases[] = {
        {"straight ahead", {1280, 720}, {0, 0, 0}, {}, {0, 0, 4}, {0, 0, 6}, {640, 360}},
        {"the level camera looking down on the path",
         {1280, 720},
         {-2, 8, -6},
         {40, 15, 0},
         {1, 0, 1},
         {0.5f, 1, 3},
         {-1, -1}},
        {"a small portrait window",
         {720, 1280},
         {0, 3, -8},
         {15, 0, 0},
         {0, 0, 0},
         {0.7f, 0.2f, 2},
         {-1, -1}},
    };
    for (const Case& c : cases) {
        Driven d;
        // The window size has to stand before the tap, because the pixel depends on it.
        d.world.screen() = c.screen;
        Camera& cam = d.camera("Camera", c.cameraAt, c.cameraEuler);
        Object& parent = d.object("Enemies", c.parentAt);
        Object& target = d.object("Wolf", c.objectAt, &parent);
        const long before = d.framesRun();

        Json answer = d.send({{"cmd", "tap"}, {"path", "Enemies/Wolf"}});
        ASSERT_EQ(answer["ok"], true) << c.name << ": " << answer.dump();
        ASSERT_TRUE(answer["screen"].is_array() && answer["screen"].size() == 2) << answer.dump();
        // Nothing in the scene moves during the tap, so projecting afterwards gives the pixel the
        // driver should have used.
        const Vec2 want = c.expected.x >= 0 ? c.expected : screenOf(cam, target);
        EXPECT_NEAR(answer["screen"][0].get<float>(), want.x, 1e-2f) << c.name;
        EXPECT_NEAR(answer["screen"][1].get<float>(), want.y, 1e-2f) << c.name;
        EXPECT_NEAR(screenOf(cam, target).x, want.x, 1e-2f)
            << c.name << ": the known pixel is the projection";

        EXPECT_EQ(d.framesRun(), before + 2) << c.name << ": down in one frame, up in the next";
        // Just the tap's two frames are in the log, as framesRun adds none. The assertion also
        // guards the indexing below.
        ASSERT_EQ(d.frames.size(), 2u) << c.name;
        ASSERT_EQ(d.frames[0].touches.size(), 1u) << c.name;
        EXPECT_NEAR(d.frames[0].touches[0].position.x, want.x, 1e-2f) << c.name;
        EXPECT_NEAR(d.frames[0].touches[0].position.y, want.y, 1e-2f) << c.name;
        EXPECT_TRUE(d.frames[1].touches.empty()) << c.name << ": the touch ended";
        // The log keeps clicks apart from touches, so a tap that also pressed the pointer would
        // show up here.
        for (const SeenFrame& f : d.frames)
            EXPECT_FALSE(f.pointerPressed) << c.name << ": a touch, not a click";
    }
}

// Two cameras that see the same object at different pixels; the tap must use the one the
// renderer draws through.
TEST(DriverTap, ProjectsThroughTheCameraThatRenders) {
    // `drawn` is the camera the tap is expected to use and `other` the one it must not use. Both
    // point into the Driven's world and are valid as long as it lives.
    struct Cameras {
        Camera *drawn, *other;
    };
    struct Case {
        const char* name;
        std::function<Cameras(Driven&)> build;
    };
    const Vec3 left{-1, 0, 0}, right{1, 0, 0};
    // The rows that pass a camera over create it first, under the name "A", so that it would win
    // by order if its state did not count. The lambdas capture `left` and `right` by reference,
    // which holds because both outlive the table.
    const Case cases[] = {
        {"the first of the top-level objects",
         [&](Driven& d) {
             Camera& drawn = d.camera("A", left);
             return Cameras{&drawn, &d.camera("B", right)};
         }},
        {"an inactive camera object is passed over",
         [&](Driven& d) {
             Camera& other = d.camera("A", left);
             other.object().setActive(false);
             return Cameras{&d.camera("B", right), &other};
         }},
        {"a disabled camera is passed over",
         [&](Driven& d) {
             Camera& other = d.camera("A", left);
             other.setEnabled(false);
             return Cameras{&d.camera("B", right), &other};
         }},
        {"a camera under an inactive parent is passed over",
         [&](Driven& d) {
             Object& rig = d.object("Rig", {});
             Camera& other = d.camera("A", left, {}, &rig);
             // The camera's own object stays active here; it is the parent's state that must rule
             // it out.
             rig.setActive(false);
             return Cameras{&d.camera("B", right), &other};
         }},
        {"depth first: a grandchild of the first object before the next object",
         [&](Driven& d) {
             Object& rig = d.object("Rig", {});
             // "A" sits two levels down, under Rig and Arm, while "B" is a top-level object. A
             // search that went level by level would reach "B" first and fail this row.
             Camera& drawn = d.camera("A", left, {}, &d.object("Arm", {}, &rig));
             return Cameras{&drawn, &d.camera("B", right)};
         }},
        {"an object's own camera before its children's",
         [&](Driven& d) {
             Camera& drawn = d.camera("A", left);
             // A child's position is relative to its parent: right - left is (2, 0, 0), and with
             // the parent at (-1, 0, 0) the child ends up at (1, 0, 0), the same place as `right`.
             return Cameras{&drawn, &d.camera("B", right - left, {}, &drawn.object())};
         }},
        {"scenes in load order",
         [&](Driven& d) {
             Scene& later = d.world.addScene(std::make_unique<Scene>("Later"));
             // The camera in the later scene is created before the one in "Level", so the row
             // tells the order of scenes from the order in which cameras were made.
             Camera& other = d.camera("A", left, {}, nullptr, &later);
             return Cameras{&d.camera("B", right), &other};
         }},
    };
    for (const Case& c : cases) {
        Driven d;
        Cameras cams = c.build(d);
        Object& target = d.object("Target", {0, 0, 10});
        Json answer = d.send({{"cmd", "tap"}, {"path", "Target"}});
        ASSERT_EQ(answer["ok"], true) << c.name << ": " << answer.dump();
        const Vec2 want = screenOf(*cams.drawn, target), wrong = screenOf(*cams.other, target);
        // If both cameras gave nearly the same pixel, the checks below would pass whichever one
        // the tap used.
        ASSERT_GT(std::abs(want.x - wrong.x), 50) << c.name << ": the cameras must see the object apart";
        EXPECT_NEAR(answer["screen"][0].get<float>(), want.x, 1e-2f) << c.name;
        EXPECT_NEAR(answer["screen"][1].get<float>(), want.y, 1e-2f) << c.name;
    }
}

TEST(DriverTap, MistakesAnswerFalseAndTouchNothing) {
    struct Case {
        const char* name;
        Json request;
        std::function<void(Driven&)> build;
        std::string error;  // a part of the answer's error
    };
    auto cameraAndTarget = [](Vec3 target, World::Screen screen = {1280, 720}) {
        // Captures by copy, because the returned function runs long after the arguments of this
        // call are gone.
        return [=](Driven& d) {
            d.world.screen() = screen;
            d.camera("Camera", {});
            d.object("Target", target);
        };
    };
    const Json tapTarget = {{"cmd", "tap"}, {"path", "Target"}};
    // The camera is at the origin and looks along +z, so z = -5 is behind it, z = 0 level with it,
    // and z = 0.1 in front but too near. The off-screen rows go by the ratio of offset to depth.
    // The top row is 8 up at depth 10, a ratio of 0.8; the square window row has the same 0.8
    // sideways, and there the view reaches no further sideways than up, so that point falls
    // outside as well.
    const Case cases[] = {
        {"no path", {{"cmd", "tap"}}, cameraAndTarget({0, 0, 5}), "missing \"path\""},
        {"a path that is not a text",
         {{"cmd", "tap"}, {"path", 3}},
         cameraAndTarget({0, 0, 5}),
         "must be a text"},
        {"no object there",
         {{"cmd", "tap"}, {"path", "Nobody"}},
         cameraAndTarget({0, 0, 5}),
         "no object at \"Nobody\""},
        {"no camera at all", tapTarget,
         [](Driven& d) {
             d.object("Target", {0, 0, 5});
         },
         "no active camera"},
        {"only an inactive camera", tapTarget,
         [](Driven& d) {
             d.camera("Camera", {}).object().setActive(false);
             d.object("Target", {0, 0, 5});
         },
         "no active camera"},
        {"behind the camera", tapTarget, cameraAndTarget({0, 0, -5}), "behind the camera \"Camera\""},
        {"level with the camera", tapTarget, cameraAndTarget({3, 0, 0}), "behind the camera"},
        {"nearer than the near plane", tapTarget, cameraAndTarget({0, 0, 0.1f}), "near plane"},
        {"off the right of the screen", tapTarget, cameraAndTarget({20, 0, 10}),
         "off the screen of 1280x720"},
        {"off the top of the screen", tapTarget, cameraAndTarget({0, 8, 10}), "off the screen"},
        {"off a square window, though a wide one would show it", tapTarget,
         cameraAndTarget({8, 0, 10}, {720, 720}), "off the screen of 720x720"},
    };
    for (const Case& c : cases) {
        Driven d;
        c.build(d);
        // Read after the scene is built and before the request, so the difference is the request's
        // own.
        const long before = d.framesRun();
        Json answer = d.send(c.request);
        EXPECT_EQ(answer["ok"], false) << c.name << ": " << answer.dump();
        EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos)
            << c.name << ": " << answer.dump();
        EXPECT_EQ(d.framesRun(), before) << c.name << ": no frame was stepped";
        // A refused tap has stepped no frame, so the log is still empty and the loop below would
        // check nothing. Two frames are run here so that a touch left waiting by mistake would be
        // seen.
        d.send({{"cmd", "step"}, {"frames", 2}});
        for (const SeenFrame& f : d.frames)
            EXPECT_TRUE(f.touches.empty()) << c.name << ": nothing was touched";
    }
}

TEST(DriverKey, DownForOneFrameUpTheNext) {
    for (const auto& [name, key] : named_keys::kSample) {
        Driven d;
        // The flag starts out false and is true after the first key, as checked further down; a
        // refused key must leave it false.
        EXPECT_FALSE(d.engine.input().keyboardSeen()) << "headless, before any key";
        const long before = d.framesRun();
        Json answer = d.send({{"cmd", "key"}, {"key", name}});
        EXPECT_EQ(answer, Json({{"ok", true}})) << name;
        EXPECT_EQ(d.framesRun(), before + 2) << name;
        ASSERT_EQ(d.frames.size(), 2u) << name;
        // The log puts a space after a name, so comparing the whole text shows that this key was
        // down and no other was.
        const std::string listed = std::string(name) + " ";
        EXPECT_EQ(d.frames[0].keysPressed, listed) << name << ": pressed in the first frame, alone";
        EXPECT_EQ(d.frames[0].keysHeld, listed) << name;
        EXPECT_EQ(d.frames[1].keysPressed, "") << name;
        EXPECT_EQ(d.frames[1].keysHeld, "") << name << ": released in the next";
        EXPECT_TRUE(d.engine.input().keyboardSeen()) << name;
        // The same key again presses again.
        d.send({{"cmd", "key"}, {"key", name}});
        // The second command adds records 2 and 3, so record 2 is its first frame. The key counts
        // as newly pressed there because it was released in record 1.
        ASSERT_EQ(d.frames.size(), 4u) << name;
        EXPECT_EQ(d.frames[2].keysPressed, listed) << name;
    }
}

TEST(DriverKey, UnknownKeysAnswerFalseWithTheKnownNames) {
    struct Case {
        Json request;
        std::string error;
    };
    const Case cases[] = {
        {{{"cmd", "key"}}, "missing \"key\""},
        {{{"cmd", "key"}, {"key", 5}}, "must be a text"},
        {{{"cmd", "key"}, {"key", ""}}, "unknown key \"\""},
        {{{"cmd", "key"}, {"key", "Space"}}, "unknown key \"Space\""},
        {{{"cmd", "key"}, {"key", "f1"}}, "unknown key \"f1\""},
        {{{"cmd", "key"}, {"key", "10"}}, "unknown key \"10\""},
    };
    for (const Case& c : cases) {
        Driven d;
        const long before = d.framesRun();
        Json answer = d.send(c.request);
        EXPECT_EQ(answer["ok"], false) << c.request.dump();
        const std::string error = answer.value("error", "");
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The test on the error's start is part of the loop condition, so the rows with a missing
        // or non-text key skip the loop: the list of names is expected just for an unknown name.
        // Searching for a space before the name keeps a short name from being found in the middle
        // of a longer one.
        for (std::size_t k = 0; c.error.starts_with("unknown") && k < kKeyCount; ++k) {
            EXPECT_NE(error.find(std::string(" ") + keyName(static_cast<Key>(k))), std::string::npos)
                << "the answer lists " << keyName(static_cast<Key>(k)) << ": " << error;
        }
        // The refusal has to come before any frame is run, unlike a good key, which costs two.
        EXPECT_EQ(d.framesRun(), before) << c.request.dump();
        EXPECT_FALSE(d.engine.input().keyboardSeen()) << c.request.dump();
    }
}

}  // namespace
