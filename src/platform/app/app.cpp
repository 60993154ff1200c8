#include "platform/app/app.h"

#include <iostream>
#include <optional>

#include "platform/app/check_assets.h"
#include "platform/app/play_loop.h"
#include "platform/app/scratch_folder.h"
#include "platform/app/window.h"
#include "platform/core/heap.h"
#include "platform/store/data_dir.h"
#include "platform/store/memory_store.h"
#ifdef __EMSCRIPTEN__
#include "platform/app/page_driver.h"
#include "platform/store/browser_store.h"
#else
#include "platform/app/prefs_command.h"
#include "platform/store/sqlite_store.h"
#endif

namespace platform {

namespace {

int fail(const std::string& message, int status = 1) {
    std::cerr << "ironpaw: " << message << "\n";
    return status;
}

// Clears the running store when the run ends, however it ends.
struct StoreInUse {
    explicit StoreInUse(SettingsStore* s) { setSettingsStore(s); }
    ~StoreInUse() { setSettingsStore(nullptr); }
};

int runGame(const Options& options, const GameHooks& hooks) {
    std::unique_ptr<Window> window;
    if (!options.headless) {
        std::string error;
        window = Window::open(options.windowWidth, options.windowHeight, options.fullscreen, true, error);
        if (!window) return fail(error);
    } else if (options.mode == Options::Mode::BenchFrames) {
        return fail("the frame bench draws frames, so it cannot run with --headless");
    }
    // Autoplay without a data folder plays a fresh save of its own, never the player's.
    std::optional<ScratchFolder> scratch;
    if (options.mode == Options::Mode::Autoplay && !options.dataDir) {
        scratch.emplace("ironpaw-autoplay");
        if (scratch->path().empty()) return fail("cannot make a temporary data folder for autoplay");
    }
#ifdef __EMSCRIPTEN__
    std::unique_ptr<SettingsStore> store = BrowserStore::open(std::cerr);
#else
    std::unique_ptr<SettingsStore> store =
        openSettingsStore(scratch ? scratch->path() : resolveDataDir(options.dataDir), std::cerr);
#endif
    if (!store) return 1;
    // The frame bench plays on a copy of the save in memory: it looks as the player's game does
    // and writes nothing of theirs.
    if (options.mode == Options::Mode::BenchFrames) store = MemoryStore::copyOf(*store);
    StoreInUse inUse(store.get());
    Engine engine(options, assetsDirectory());
    if (window) engine.world().screen() = {window->width(), window->height()};
    if (hooks.configure) hooks.configure(options);
    try {
        engine.loadContent();
        engine.start(hooks.firstScene);
        // The first scene's own loads finish with its first frame; a scene it loads itself is not
        // loaded a second time.
        engine.frame(0);
        // The bench enters a level as a player does; other runs load the scene as it stands.
        const bool entered = options.mode == Options::Mode::BenchFrames && !options.scene.empty() &&
                             hooks.enterScene && hooks.enterScene(engine, options.scene);
        if (!entered && !options.scene.empty() && !engine.world().sceneNamed(options.scene)) {
            engine.world().loadScene(options.scene);
            engine.frame(0);
        }
    } catch (const ContentError& e) {
        return fail(e.what());
    }
    switch (options.mode) {
        case Options::Mode::Drive:
            return runDriven(engine, window.get(), hooks);
        case Options::Mode::BenchFrames:
            return runFrameBench(engine, *window, options.benchFrames);
        case Options::Mode::Autoplay:
            return hooks.autoplay ? hooks.autoplay(engine, options) : fail("this build has no autoplay");
        default:
#ifdef __EMSCRIPTEN__
            offerDriverToPage(engine, hooks);
#endif
            return window ? runWindowed(engine, *window) : runHeadless(engine);
    }
}

int runCheckAssets(const GameHooks& hooks) {
    Options options;
    options.headless = true;  // reads files only: no window, no sound device
    Engine engine(options, assetsDirectory());
    if (hooks.configure) hooks.configure(options);
    try {
        AssetCount n = checkAssets(engine);
        std::cout << "check-assets: " << n.scenes << " scenes and " << n.resources
                  << " resources are valid\n";
        return 0;
    } catch (const ContentError& e) {
        return fail(e.what());
    }
}

}  // namespace

int runApp(int argc, char** argv, const GameHooks& hooks) {
    settleHeapPolicy();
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
#ifdef __EMSCRIPTEN__
            return fail("the prefs command is for the desktop build");
#else
            return runPrefsCommand(options.prefsArgs, std::cout, std::cerr);
#endif
        case Options::Mode::CheckAssets:
            return runCheckAssets(hooks);
        default:
            return runGame(options, hooks);
    }
}

}  // namespace platform
