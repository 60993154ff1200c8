/*
 * Runs the game binary once and reads back its screenshot. The fixture folder travels in an
 * environment variable, set before the run so that the child process inherits it.
 */
#include "support/scene_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace testing_support {

Picture captureFixtureScene(const std::string& fixtures, const std::string& scene, const TempDir& dir,
                            int frames) {
    const std::string assets = std::string(IRONPAW_TEST_FIXTURES) + "/" + fixtures;
    setenv("IRONPAW_ASSETS_DIR", assets.c_str(), 1);
    auto file = dir.path() / (scene + ".png");
    RunResult r = runBinary({"--scene", scene, "--frames", std::to_string(frames), "--screenshot",
                             file.string(), "--data-dir", (dir.path() / "data").string()},
                            "", 120, true);
    unsetenv("IRONPAW_ASSETS_DIR");
    // Only records the failure: an ASSERT can't be used in a function returning a value.
    EXPECT_EQ(r.status, 0) << r.err;
    return readPng(file);
}

}  // namespace testing_support
