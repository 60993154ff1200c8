/*
 * Keeps its set-up in function-local statics, so a fuzz target can ask again for every input and
 * the work is done once.
 */
#include "fuzz_support.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "game_hooks.h"
#include "platform/app/scratch_folder.h"
#include "platform/content/registry.h"

namespace fuzz_support {

void registerComponents() {
    // The lambda does the registering; the flag it returns exists just to give the static
    // something to initialize.
    static const bool registered = [] {
        platform::registerPlatformComponents(platform::Registry::global());
        gameHooks().registerComponents(platform::Registry::global());
        return true;
    }();
    (void)registered;
}

const std::filesystem::path& scratchFolder() {
    static const platform::ScratchFolder scratch("ironpaw-fuzz");
    if (scratch.path().empty()) throw std::runtime_error("cannot make a scratch folder");
    return scratch.path();
}

void writeBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Truncation above means a shorter input leaves no tail of a longer one.
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz_support
