// Fixtures for the localisation tests: Lang's class-level state back at its start-of-run values
// (English, no --lang code), the locale variables set for one test and restored afterwards, and a
// world with the scene files of tests/fixtures/lang.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "lang/lang.h"
#include "lang/register.h"
#include "platform/content/registry.h"
#include "platform/content/resources.h"
#include "platform/content/scene_library.h"
#include "platform/core/world.h"
#include "platform/ui/register.h"
#include "platform/ui/text_label.h"

class LangTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() {
        Lang::curLang = Language::English;
        Lang::setDeviceLanguage(std::nullopt);
    }
};

// Sets environment variables for its lifetime (nullptr unsets one), then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            set(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            set(it->first, it->second ? it->second->c_str() : nullptr);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void set(const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// A world with the scene files of tests/fixtures/lang/scenes: "Boot" (an object carrying Lang),
// "Hub" and "Game" (a text label, reading "stale", at every caption path of the two screens).
class LangSceneTest : public LangTest {
protected:
    LangSceneTest() : resources(fixtures() + "/resources"), library(fixtures() + "/scenes", resources) {
        platform::registerUiComponents(platform::Registry::global());
        registerLangComponents(platform::Registry::global());
        platform::World::setCurrent(&world);
    }
    ~LangSceneTest() override { platform::World::setCurrent(nullptr); }

    static std::string fixtures() { return std::string(IRONPAW_TEST_FIXTURES) + "/lang"; }

    platform::Scene& load(const std::string& scene) { return world.addScene(library.instantiate(scene)); }

    // The text of the label at `path` in `in` (default: the fixture's world); fails the test when
    // there is none.
    std::string text(std::string_view path) const { return text(world, path); }
    static std::string text(const platform::World& in, std::string_view path) {
        platform::Object* object = in.find(path);
        platform::TextLabel* label = object ? object->get<platform::TextLabel>() : nullptr;
        if (!label) {
            ADD_FAILURE() << "no text label at " << path;
            return {};
        }
        return label->text;
    }

    platform::Resources resources;
    platform::SceneLibrary library;
    platform::World world;
};
