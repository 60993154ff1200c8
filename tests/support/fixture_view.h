// A render fixture's scene built headless, to tell where its camera "Cam" sees a world point in
// the 1280 × 720 window that the drawn frames of the same scene are captured from.
#pragma once

#include <string>

#include "platform/content/scene_library.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace testing_support {

struct FixtureView {
    platform::Resources resources;
    platform::SceneLibrary library;
    platform::World world;
    platform::Camera* camera = nullptr;

    explicit FixtureView(const std::string& scene);
    platform::Vec3 pixelOf(platform::Vec3 point) const { return camera->worldToScreenPoint(point); }
};

}  // namespace testing_support
