/*
 * Builds a fixture scene in a world without a window and keeps its camera for projecting points.
 * Registration comes before the scene is instantiated.
 */
#include "support/fixture_view.h"

#include "platform/anim/register.h"
#include "platform/content/registry.h"
#include "platform/render/register.h"
#include "platform/ui/register.h"

namespace testing_support {

namespace {
const std::string kFixtures = std::string(IRONPAW_TEST_FIXTURES) + "/render";
}

FixtureView::FixtureView(const std::string& scene)
    : resources(kFixtures + "/resources"), library(kFixtures + "/scenes", resources) {
    using namespace platform;
    registerRenderComponents(Registry::global());
    registerAnimComponents(Registry::global());
    registerUiComponents(Registry::global());
    registerCameraComponent(Registry::global());
    // The projection depends on this size, so it must match the captured frames.
    world.screen() = {1280, 720};
    world.addScene(library.instantiate(scene));
    // The scene must contain an object with this name.
    camera = world.find("Cam")->get<Camera>();
}

}  // namespace testing_support
