// One kind of resource file (FUZZED_RESOURCE: a template, a clip, a material, a sound, a picture)
// loaded as the game loads it. A file that cannot be used must end in a ContentError.
#include <cstdint>
#include <filesystem>

#include "fuzz_support.h"
#include "platform/anim/clip.h"
#include "platform/audio/audio_clip.h"
#include "platform/content/object_tree.h"
#include "platform/render/material.h"
#include "platform/ui/sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Resource = platform::FUZZED_RESOURCE;
    static const std::filesystem::path folder = [] {
        std::filesystem::path f = fuzz_support::scratchFolder() / "resources";
        std::filesystem::create_directories(f);
        return f;
    }();
    fuzz_support::registerComponents();
    fuzz_support::writeBytes(folder / (std::string("Fuzzed") + Resource::kExtension), data, size);
    platform::Resources resources(folder);  // a cold cache for every input
    try {
        resources.loadOrThrow<Resource>("Fuzzed");
    } catch (const platform::ContentError&) {
    }
    return 0;
}
