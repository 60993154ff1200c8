// Building the composite settings-store keys.
#include "progress/store_keys.h"

namespace progress_keys {

namespace {
// Reserves the full length first, so appending the two parts never regrows the string. No
// separator is added: "EStuff" and "head" give "EStuffhead".
std::string join(std::string_view prefix, std::string_view rest) {
    std::string key;
    key.reserve(prefix.size() + rest.size());
    key.append(prefix).append(rest);
    return key;
}
}  // namespace

std::string equipped(std::string_view type) {
    return join("EStuff", type);
}
std::string bought(std::string_view name) {
    return join("BStuff", name);
}
std::string itemsCount(std::string_view name) {
    return join("ItemsCount", name);
}
// The number sits between two fixed parts, which join does not cover: 3 gives "Level3Stars".
std::string levelStars(int number) {
    return "Level" + std::to_string(number) + "Stars";
}
std::string skillLevel(int num) {
    return join("SkillLevel", std::to_string(num));
}

}  // namespace progress_keys
