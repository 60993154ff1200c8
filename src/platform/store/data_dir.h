// Where the player's data lives: the folder that holds the settings store.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The data folder, first match wins: the --data-dir flag when given, else $IRONPAW_DATA_DIR,
// else $XDG_DATA_HOME/ironpaw (only an absolute XDG_DATA_HOME counts, as XDG asks), else
// $HOME/.local/share/ironpaw. An empty environment variable counts as unset. Returns an empty
// path when none of them applies (no HOME); opening a store there fails with a clear message.
// The folder is not created here.
std::filesystem::path resolveDataDir(const std::optional<std::string>& flag);

}  // namespace platform
