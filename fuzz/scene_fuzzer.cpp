// A scene file as the game reads it: parsed, checked, instanced with the real templates, started
// in an engine of its own and played for a few frames. Bad content must end in a ContentError.
#include <cstdint>
#include <filesystem>

#include "fuzz_support.h"
#include "platform/app/engine.h"
#include "platform/store/memory_store.h"
#include "platform/store/settings_store.h"

namespace {

namespace fs = std::filesystem;

// scratch/assets: scenes/ holds the fuzzed scene, resources/ links to the game's own.
fs::path makeAssets() {
    fs::path assets = fuzz_support::scratchFolder() / "assets";
    fs::create_directories(assets / "scenes");
    fs::create_directory_symlink(platform::assetsDirectory() / "resources", assets / "resources");
    return assets;
}

platform::Options headless() {
    platform::Options o;
    o.headless = true;
    o.ads = "none";
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path assets = makeAssets();
    static platform::MemoryStore store;
    fuzz_support::registerComponents();
    platform::setSettingsStore(&store);
    fuzz_support::writeBytes(assets / "scenes" / "Fuzzed.json", data, size);

    platform::Engine engine(headless(), assets);
    try {
        engine.scenes().read("Fuzzed");
        engine.start("Fuzzed");
    } catch (const platform::ContentError&) {
        return 0;
    }
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
    return 0;
}
