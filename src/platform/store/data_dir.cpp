// Resolves the data folder from the command line and the environment.
#include "platform/store/data_dir.h"

#include <cstdlib>

namespace platform {

namespace {

// The variable's value, or nothing when it is unset or empty.
std::optional<std::filesystem::path> environmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

}  // namespace

std::filesystem::path resolveDataDir(const std::optional<std::string>& flag) {
    if (flag) return *flag;
    if (auto dir = environmentPath("IRONPAW_DATA_DIR")) return *dir;
    if (auto xdg = environmentPath("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / "ironpaw";
    if (auto home = environmentPath("HOME")) return *home / ".local" / "share" / "ironpaw";
    return {};
}

}  // namespace platform
