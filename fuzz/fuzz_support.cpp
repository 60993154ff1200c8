#include "fuzz_support.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "game_hooks.h"
#include "platform/content/registry.h"

namespace fuzz_support {

void registerComponents() {
    static const bool registered = [] {
        platform::registerPlatformComponents(platform::Registry::global());
        gameHooks().registerComponents(platform::Registry::global());
        return true;
    }();
    (void)registered;
}

namespace {

struct Scratch {
    std::filesystem::path path;
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ironpaw-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::filesystem::path& scratchFolder() {
    static const Scratch scratch;
    return scratch.path;
}

void writeBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz_support
