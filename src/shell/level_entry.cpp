/*
 * Turns a scene name into a level number, lets the hub settle, then selects the level and queues
 * it through the loader, playing frames until the level reports that it runs.
 */
#include "shell/level_entry.h"

#include <charconv>
#include <iostream>

#include "progress/game.h"
#include "shell/loader.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kHubFrames = 240;  // four seconds: the hub up and the launch's loading screen gone
constexpr int kMaxEntryFrames = 1200;

// The level of a scene named "MapK", or 0.
int levelOf(const std::string& scene) {
    constexpr std::string_view prefix = "Map";
    if (scene.size() <= prefix.size() || scene.compare(0, prefix.size(), prefix) != 0) return 0;
    int level = 0;
    const char* end = scene.data() + scene.size();
    // The whole rest of the name must be a number in range: "Map2" gives 2, while "Map2b" stops
    // before the end and gives 0.
    auto [at, error] = std::from_chars(scene.data() + prefix.size(), end, level);
    if (error != std::errc() || at != end || level < 1 || level > Game::levelsCount) return 0;
    return level;
}

}  // namespace

bool enterLevelScene(platform::Engine& engine, const std::string& scene) {
    const int level = levelOf(scene);
    if (!level) return false;
    for (int i = 0; i < kHubFrames; ++i) engine.frame(kFrame);
    // Must come before the frames that follow: the loader's queued step reads the selected level.
    Game::setSelectedLevel(level);
    Loader::LoadGame();
    // The cap of 1200 frames, 20 seconds of game time, ends the wait for a level that never
    // starts.
    for (int i = 0; i < kMaxEntryFrames && !Game::levelPlaying; ++i) engine.frame(kFrame);
    if (!Game::levelPlaying) std::cerr << "ironpaw: level " << level << " did not start\n";
    return true;
}
