// Reading object trees from content files: instances with overrides, and every kind of bad file
// reported with the file, the object path and the reason.
#include "platform/content/object_tree.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/scene_library.h"
#include "support/driver_client.h"

using namespace platform;

namespace {

// A component made only for these cases. It has a free text, an unbounded int, a ranged int, a
// colour and a resource path, so the JSON below can hit a different check through each. The
// defaults count too: an override of size to 20 shows only because the field starts at 10.
struct TestLabel : ComponentOf<TestLabel> {
    static constexpr const char* kTypeName = "TestLabel";
    std::string text;
    int size = 10;
    int count = 1;
    Color color;
    std::string icon;
    static void describe(TypeBuilder<TestLabel>& t) {
        t.field("text", &TestLabel::text).field("size", &TestLabel::size).field("color", &TestLabel::color);
        // Both ends of the range are allowed. A count of 0 is refused with "from 1 to 100", while
        // the default of 1 lies inside.
        t.field("count", &TestLabel::count, Range<int>{1, 100});
        // The field keeps the path as written, without its suffix, but reading fails unless a .png
        // stands at that path: "UI/icon" is kept, "UI/missing" raises an error.
        t.resource("icon", &TestLabel::icon, {"sprite", ".png"});
    }
};

const std::filesystem::path kFixtures = std::filesystem::path(IRONPAW_TEST_FIXTURES) / "content";

struct ObjectTreeTest : ::testing::Test {
    Resources resources{kFixtures / "resources"};
    // Runs once, before the first case of the suite. The readers below look components up in this
    // same global registry, and a name it does not hold is reported as an unknown component.
    static void SetUpTestSuite() { Registry::global().add<TestLabel>(); }

    // "scene.json" is only the label that error messages carry; no such file is opened. Each call
    // has its own reader, but calls within one case share the resources.
    std::unique_ptr<Object> read(const std::string& json) {
        TreeReader reader(Registry::global(), resources, "scene.json");
        return reader.readObject(Json::parse(json), "");
    }
    // The message of the error that reading `json` raises.
    std::string errorOf(const std::string& json) {
        // Only a ContentError becomes text; any other exception escapes and fails the case. The
        // tree of a successful read is dropped.
        try {
            read(json);
        } catch (const ContentError& e) {
            return e.what();
        }
        // Bad content that is wrongly accepted then shows up as a mismatch with the expected
        // message.
        return "(no error)";
    }
};

TEST_F(ObjectTreeTest, ReadsObjectsComponentsAndTransforms) {
    auto o = read(R"({"name": "Root", "position": [1, 2, 3], "scale": [2, 2, 2], "active": false,
                      "components": {"TestLabel": {"text": "hi", "color": "#ff000080", "icon": "UI/icon"}},
                      "children": [{"name": "Child"}]})");
    EXPECT_EQ(o->name(), "Root");
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->localPosition(), (Vec3{1, 2, 3}));
    auto* label = o->get<TestLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "hi");
    EXPECT_FLOAT_EQ(label->color.r, 1.0f);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(label->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(label->icon, "UI/icon");
    EXPECT_NE(o->find("Child"), nullptr);
}

TEST_F(ObjectTreeTest, InstanceCopiesTheTemplateAndAppliesOverrides) {
    // "components" beside "instance" changes the root of the copy, while "override" reaches
    // objects below it by their path. Fields that neither mentions keep the template's values.
    auto o = read(R"({"instance": "UI/Badge", "name": "Count", "components": {"TestLabel": {"size": 20}},
                      "override": {"Text": {"components": {"TestLabel": {"text": "3"}}}}})");
    EXPECT_EQ(o->name(), "Count");
    EXPECT_EQ(o->get<TestLabel>()->text, "0");  // kept from the template
    EXPECT_EQ(o->get<TestLabel>()->size, 20);   // overridden
    EXPECT_EQ(o->find("Text")->get<TestLabel>()->text, "3");
    // The template itself is untouched by the override.
    auto again = read(R"({"instance": "UI/Badge"})");
    EXPECT_EQ(again->name(), "Badge");
    // Read through the same resources as the first instance, so an override written into a shared
    // template would show here as "3".
    EXPECT_EQ(again->find("Text")->get<TestLabel>()->text, "pattern");
}

TEST_F(ObjectTreeTest, BadContentNamesTheFileTheObjectAndTheReason) {
    struct Case {
        const char* json;
        const char* message;
    };
    // An object is named by its path from the root, as in "A/B". A missing template is reported
    // against the parent, "A". The large numbers would not survive a plain narrowing:
    // 1099511627776 is 2^40, whose low 32 bits are all zero, -3000000000 lies below the int
    // minimum of -2147483648, and 1e39 is beyond a float's largest value, about 3.4e38.
    const Case cases[] = {
        {R"({"name": "A", "children": [{"name": "B", "components": {"Nope": {}}}]})",
         "scene.json: object \"A/B\": unknown component \"Nope\""},
        {R"({"name": "A", "components": {"TestLabel": {"txet": "x"}}})",
         "scene.json: object \"A\": component TestLabel has no field \"txet\""},
        {R"({"name": "A", "components": {"TestLabel": {"size": "big"}}})",
         "scene.json: object \"A\": component TestLabel, field \"size\": expected a whole number"},
        {R"({"name": "A", "components": {"TestLabel": {"icon": "UI/missing"}}})",
         "scene.json: object \"A\": component TestLabel, field \"icon\": missing sprite resource "
         "\"UI/missing\""},
        {R"({"name": "A", "components": {"TestLabel": {"icon": "../content/resources/UI/icon"}}})",
         "scene.json: object \"A\": component TestLabel, field \"icon\": missing sprite resource "
         "\"../content/resources/UI/icon\""},
        {R"({"name": "A", "colour": [1, 1, 1]})", "scene.json: object \"A\": unknown key \"colour\""},
        {R"({"name": "A", "position": [1, 2]})",
         "scene.json: object \"A\": \"position\": expected a list of 3 numbers"},
        {R"({"name": "A", "children": [{"instance": "UI/Nothing"}]})",
         "scene.json: object \"A\": missing template resource \"UI/Nothing\""},
        {R"({"instance": "UI/Badge", "override": {"Nope": {}}})",
         "scene.json: object \"Badge\": \"override\": no object \"Nope\" below the instance"},
        {R"({"components": {}})", "scene.json: object \"(unnamed)\": an object needs a \"name\""},
        {R"({"name": "A", "components": {"TestLabel": {"size": 1099511627776}}})",
         "scene.json: object \"A\": component TestLabel, field \"size\": the whole number 1099511627776 is "
         "too large"},
        {R"({"name": "A", "components": {"TestLabel": {"size": -3000000000}}})",
         "scene.json: object \"A\": component TestLabel, field \"size\": the whole number -3000000000 is too "
         "large"},
        {R"({"name": "A", "components": {"TestLabel": {"count": 0}}})",
         "scene.json: object \"A\": component TestLabel, field \"count\": expected a whole number from 1 to "
         "100"},
        {R"({"name": "A", "position": [0, 1e39, 0]})",
         "scene.json: object \"A\": \"position\": the number 1e+39 is too large"},
    };
    // The whole message is compared, so a change to the reader's wording has to be made in the
    // table as well.
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.json), c.message) << c.json;
}

TEST_F(ObjectTreeTest, ABrokenTemplateIsReportedWithItsOwnFile) {
    std::string e = errorOf(R"({"name": "A", "children": [{"instance": "UI/Broken"}]})");
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // parser's own explanation free. The prefix names the template's file, not the scene that uses
    // it.
    EXPECT_EQ(e.rfind("assets/resources/UI/Broken.json: does not parse: ", 0), 0u) << e;
}

TEST(Resources, PathsThatLeaveTheFolderAreMissing) {
    testing_support::TempDir dir;
    auto root = dir.path() / "resources";
    std::filesystem::create_directories(root / "Sprites");
    std::ofstream(root / "Sprites" / "ok.png") << "x";
    // This file really exists one level above the root, so "../secret" and "Sprites/../../secret"
    // are refused for leaving the folder and not for want of a file.
    std::ofstream(dir.path() / "secret.png") << "x";
    // The link's own path lies inside the root and only its target is outside, so a check of the
    // path's text alone would let it through.
    std::filesystem::create_symlink(dir.path() / "secret.png", root / "Sprites" / "link.png");
    std::filesystem::create_symlink(root / "Sprites" / "ok.png", root / "Sprites" / "inside.png");
    Resources r(root);
    EXPECT_TRUE(r.resolve("Sprites/ok", ".png"));
    EXPECT_TRUE(r.resolve("Sprites/inside", ".png"));  // a link that stays inside is fine
    for (const char* bad :
         {"../secret", "Sprites/../../secret", "/etc/passwd", "Sprites/link", "", "Sprites"})
        EXPECT_FALSE(r.resolve(bad, ".png")) << bad;
}

TEST(SceneLibrary, ASceneFileThatDoesNotParseStopsWithItsName) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "scenes");
    // The comma after the last object makes this invalid JSON.
    std::ofstream(dir.path() / "scenes" / "Hub.json") << "{\"objects\": [ {\"name\": \"A\"}, ]}";
    Resources r(dir.path() / "resources");
    SceneLibrary lib(dir.path() / "scenes", r);
    try {
        lib.readAll();
        FAIL() << "expected an error";
    } catch (const ContentError& e) {
        // The error gives the path in its assets/scenes form, not the temporary folder the file
        // was read from.
        EXPECT_EQ(e.file(), "assets/scenes/Hub.json");
        EXPECT_NE(std::string(e.what()).find("does not parse"), std::string::npos) << e.what();
    }
}

TEST(SceneLibrary, ASceneIsReadFromItsFileAtEachLoad) {
    testing_support::TempDir dir;
    const auto scenes = dir.path() / "scenes";
    std::filesystem::create_directories(scenes);
    auto write = [&](const char* root) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the next load. Opening it again replaces the old content.
        std::ofstream(scenes / "Hub.json") << R"({"objects": [{"name": ")" << root << R"("}]})";
    };
    write("A");
    Resources r(dir.path() / "resources");
    SceneLibrary lib(scenes, r);
    lib.readAll();
    EXPECT_EQ(lib.names(), std::vector<std::string>{"Hub"});
    EXPECT_EQ(lib.instantiate("Hub")->root(0)->name(), "A");
    // No tree is kept from the start: a load reads the file as it is then.
    write("B");
    EXPECT_EQ(lib.instantiate("Hub")->root(0)->name(), "B");
    // The library has already listed and loaded "Hub", so this shows that neither the known name
    // nor an earlier load stands in for the file.
    std::filesystem::remove(scenes / "Hub.json");
    try {
        lib.instantiate("Hub");
        FAIL() << "a scene whose file is gone loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "assets/scenes/Hub.json");
        EXPECT_EQ(e.reason(), "no such scene file");
    }
}

}  // namespace
