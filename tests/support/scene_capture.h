// A frame of a fixture scene drawn for real: the game binary runs in a window on a virtual
// display with a fixture folder as its assets and writes the frame it drew as PNG.
#pragma once

#include <string>

#include "support/driver_client.h"

namespace testing_support {

// Loads `scene` of tests/fixtures/<fixtures> over that folder's first scene and returns the
// capture of frame `frames` (a failed run fails the test and yields an empty picture).
Picture captureFixtureScene(const std::string& fixtures, const std::string& scene, const TempDir& dir,
                            int frames = 20);

}  // namespace testing_support
