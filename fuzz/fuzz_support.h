// What the fuzz targets share: the game's component types registered once, and a scratch folder
// that lives for the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzz_support {

// Registers the engine's and the game's component types (once per process).
void registerComponents();

// A fresh folder under the system's temp folder for this process, removed at exit.
const std::filesystem::path& scratchFolder();

// Writes the fuzzer's bytes to `file`, replacing what was there.
void writeBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz_support
