// A settings file as the game opens it: whatever the bytes, opening yields a store (the file's
// own, or a fresh one with the broken file set aside), and reads and writes then work.
#include <cstdint>
#include <filesystem>
#include <sstream>

#include "fuzz_support.h"
#include "platform/store/sqlite_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path dir = fuzz_support::scratchFolder() / "data";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    fuzz_support::writeBytes(dir / "settings.db", data, size);

    std::ostringstream log;
    auto store = platform::openSettingsStore(dir, log);
    for (const auto& entry : store->entries()) {
        (void)store->getInt(entry.key, 0);
        (void)store->getString(entry.key, "");
    }
    (void)store->getInt("Coins", 0);
    store->setInt("Coins", 1);
    store->setString("EStuffhead", "IronHat");
    store->remove("Exp");
    if (store->getInt("Coins", 0) != 1) __builtin_trap();  // a write the store took must read back
    return 0;
}
