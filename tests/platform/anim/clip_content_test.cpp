// Clips as content: resource files, inline clips, and the errors that name the faulty file.
#include <gtest/gtest.h>

#include "anim_test_world.h"

using namespace platform;
using platform::test::AnimTestWorld;

// Checks how clips become AnimationClip objects and how faulty content is reported. Clips arrive
// by three routes: a resource file, a scene that holds or names them, and JSON text given straight
// to parse. The failure tests expect a ContentError, record a failure if none is thrown, and
// search its file and reason for a fragment, so the surrounding wording may change.
TEST(AnimContent, ClipsFromResourceFilesAndInline) {
    AnimTestWorld w;
    w.load("clips");
    auto& anim = *w.at("Panel").get<Animation>();
    ASSERT_EQ(anim.clips().size(), 2u);
    const AnimationClip* fade = anim.clip("Fade");
    ASSERT_NE(fade, nullptr) << "a clip file's name defaults to its file name";
    EXPECT_FLOAT_EQ(fade->length, 0.5f);
    anim.play("Fade");
    w.world.frame(0.25f);
    EXPECT_FLOAT_EQ(w.at("Panel").localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(anim.clip("Slide")->length, 1) << "an inline clip";
}

TEST(AnimContent, AnUnknownPropertyInAClipFileIsAContentErrorNamingTheFile) {
    AnimTestWorld w;
    // Both routes must blame the clip file, even when the fault is met while reading a scene.
    for (const char* how : {"the clip alone", "a scene that uses it"}) {
        try {
            if (std::string(how) == "the clip alone")
                w.resources.loadOrThrow<AnimationClip>("Clips/BadProperty");
            else
                w.library.read("bad_clip");
            FAIL() << how << " loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(e.file().find("Clips/BadProperty.anim"), std::string::npos) << how << ": " << e.what();
            EXPECT_NE(e.reason().find("unknown property \"alpah\""), std::string::npos) << e.what();
        }
    }
}

TEST(AnimContent, AMissingClipNamesTheSceneAndTheObject) {
    AnimTestWorld w;
    try {
        w.library.read("missing_clip");
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        // A clip that was not found has no file to blame, so the error points at the scene and the
        // object using it, and the clip's path appears in the reason.
        EXPECT_NE(e.file().find("missing_clip.json"), std::string::npos) << e.what();
        EXPECT_EQ(e.objectPath(), "Root/Panel");
        EXPECT_NE(e.reason().find("Clips/Nope"), std::string::npos) << e.what();
    }
}

TEST(AnimContent, MalformedClipsAreRejectedWithTheirReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each entry has one fault and a fragment of the message it must produce; the first puts a key
    // at 0.1 s after one at 0.5 s.
    const Case cases[] = {
        {R"({"name": "A", "tracks": [{"property": "localScale", "keys": [[0.5, [1, 1, 1]], [0.1, [0, 0, 0]]]}]})",
         "ascending"},
        {R"({"name": "A", "tracks": [{"property": "localPosition", "keys": [[0, 5]]}]})", "3 numbers"},
        {R"({"name": "A", "tracks": [{"property": "active", "keys": [[0, 1]]}]})", "true or false"},
        {R"({"name": "A", "tracks": [{"path": "X", "keys": [[0, 1]]}]})", "\"property\""},
        {R"({"name": "A", "tracks": [{"property": "localScale", "keys": []}]})", "non-empty"},
        {R"({"name": "A", "speed": 2})", "unknown key \"speed\""},
        {R"({"tracks": []})", "needs a \"name\""},
    };
    for (const auto& c : cases) {
        try {
            AnimationClip::parse(Json::parse(c.json), "");
            // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test at the
            // first accepted clip.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.json << " -> " << e.what();
        }
    }
}
