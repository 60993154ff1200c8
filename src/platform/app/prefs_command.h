// `ironpaw prefs`: reads and changes the settings store from the command line.
//
//   prefs list                       every key, one per line: Coins = 100, EStuffweapon = "Axe"
//   prefs get KEY                    the value alone, a string as stored (no quotes)
//   prefs set KEY VALUE [--string]   an integer when VALUE is a whole number in int32 range, else a string
//   prefs delete KEY
//
// `--data-dir DIR` may stand anywhere; without it the data folder comes from the environment.
// Arguments are checked before the store is opened, so bad ones leave it untouched (not even created).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace platform {

// Exit codes: 0 success; 1 the key is missing (get, delete) or the store failed; 2 bad arguments.
// Every error is one line on `err`.
int runPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace platform
