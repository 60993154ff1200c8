// The command line, parsed into one value; every mistake is a one-line reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Options {
    enum class Mode { Play, Drive, Prefs, CheckAssets, BenchFrames, Autoplay, Version, Help };
    Mode mode = Mode::Play;

    std::optional<std::string> dataDir;
    std::optional<std::string> lang;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    std::string ads = "house";  // house, none or scripted
    int windowWidth = 1280, windowHeight = 720;
    bool fullscreen = false;
    bool headless = false;
    std::optional<long> frames;
    std::optional<std::string> screenshot;
    std::optional<std::string> audioCapture;
    double frameTime = 1.0 / 60.0;  // per-frame time under the driver and the autoplay bot
    long benchFrames = 0;
    std::string scene;  // --scene for the frame bench
    // --bench-hide: the object (a path from the top of the tree) whose part of the scene the frame
    // bench draws on one frame of each pair only, to weigh what drawing it costs within one run.
    std::string benchHide;
    // --render-scale: the 3D pass at this share of the window's size, or chosen by the frame time
    // (automatic). Unset, it is automatic in play and in the frame bench, and 1 under the driver
    // and for --frames, whose pictures must be the same on every machine.
    std::optional<float> renderScale;
    bool renderScaleAutomatic = false;
    std::vector<std::string> prefsArgs;  // the words after "prefs"
    // autoplay: the levels to play (0: from the save's next level to the last), the strategy's
    // name (checked by the game) and the report file.
    int firstLevel = 0, lastLevel = 0;
    std::string strategy = "default";
    std::optional<std::string> report;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line is good
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
const char* usageText();

}  // namespace platform
