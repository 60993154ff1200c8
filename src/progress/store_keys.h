// The settings-store keys of the progress. Composite keys are a prefix followed directly by a
// slot type, a piece name or a number in decimal.
#pragma once

#include <string>
#include <string_view>

namespace progress_keys {

inline constexpr const char* kCoins = "Coins";
inline constexpr const char* kExp = "Exp";
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kSkillsPoints = "SkillsPoints";
inline constexpr const char* kLevelSelected = "LevelSelected";
inline constexpr const char* kLevelMax = "LevelMax";

// "EStuff" + slot type: name of the piece worn there, or "empty".
std::string equipped(std::string_view type);
// "BStuff" + piece name: 1 once bought.
std::string bought(std::string_view name);
// "ItemsCount" + flask name: flasks owned.
std::string itemsCount(std::string_view name);
// "Level" + number + "Stars": stars earned on that level.
std::string levelStars(int number);
// "SkillLevel" + skill number.
std::string skillLevel(int num);

}  // namespace progress_keys
