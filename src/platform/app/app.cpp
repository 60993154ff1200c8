#include "platform/app/app.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "platform/app/check_assets.h"
#include "platform/app/driver.h"
#include "platform/app/prefs_command.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"

namespace platform {

namespace {

std::atomic<bool> stopRequested{false};
void onStopSignal(int) { stopRequested = true; }

int fail(const std::string& message, int status = 1) {
    std::cerr << "ironpaw: " << message << "\n";
    return status;
}

// Runs the game without a window: a fixed number of frames, or in real time until a signal.
int runHeadless(Engine& engine, const Options& options) {
    const float dt = 1.0f / 60.0f;
    if (options.frames) {
        for (long i = 0; i < *options.frames; ++i) engine.frame(dt);
        return 0;
    }
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    auto next = std::chrono::steady_clock::now();
    while (!stopRequested) {
        engine.frame(dt);
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return 0;
}

int runGame(const Options& options, const GameHooks& hooks) {
    std::unique_ptr<SettingsStore> store = openSettingsStore(resolveDataDir(options.dataDir), std::cerr);
    if (!store) return 1;
    setSettingsStore(store.get());
    Engine engine(options, assetsDirectory());
    if (hooks.configure) hooks.configure(options);
    try {
        engine.loadContent();
        engine.start(hooks.firstScene);
    } catch (const ContentError& e) {
        setSettingsStore(nullptr);
        return fail(e.what());
    }
    int status = 0;
    if (options.mode == Options::Mode::Drive) {
        Driver driver(engine, options.frameTime);
        if (hooks.addDriverState) hooks.addDriverState(driver);
        status = driver.run(std::cin, std::cout);
    } else {
        if (!options.headless) std::cerr << "ironpaw: no window yet; running headless (Ctrl-C to stop)\n";
        status = runHeadless(engine, options);
    }
    setSettingsStore(nullptr);
    return status;
}

int runCheckAssets(const GameHooks& hooks) {
    Options options;
    Engine engine(options, assetsDirectory());
    if (hooks.configure) hooks.configure(options);
    try {
        AssetCount n = checkAssets(engine);
        std::cout << "check-assets: " << n.scenes << " scenes and " << n.resources << " resources are valid\n";
        return 0;
    } catch (const ContentError& e) {
        return fail(e.what());
    }
}

}  // namespace

int runApp(int argc, char** argv, const GameHooks& hooks) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedOptions parsed = parseOptions(args);
    if (!parsed.error.empty()) return fail(parsed.error, 2);
    const Options& options = parsed.options;

    registerPlatformComponents(Registry::global());
    if (hooks.registerComponents) hooks.registerComponents(Registry::global());

    switch (options.mode) {
        case Options::Mode::Help:
            std::cout << usageText();
            return 0;
        case Options::Mode::Version:
            std::cout << "ironpaw " << IRONPAW_VERSION << "\n";
            return 0;
        case Options::Mode::Prefs:
            return runPrefsCommand(options.prefsArgs, std::cout, std::cerr);
        case Options::Mode::CheckAssets:
            return runCheckAssets(hooks);
        case Options::Mode::BenchFrames:
            return fail("the frame bench needs a window, which this build does not have yet");
        case Options::Mode::Play:
        case Options::Mode::Drive:
            return runGame(options, hooks);
    }
    return 0;
}

}  // namespace platform
