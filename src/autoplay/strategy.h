// How the autoplay bot spends in the hub. The default buys the best affordable upgrade per slot by
// the bonuses the catalogue gives and keeps flasks stocked; "frugal" buys nothing at all, to show
// that the shop matters. Both spend every skill point.
#pragma once

#include <optional>
#include <string>

namespace autoplay {

enum class Strategy { Default, Frugal };

std::optional<Strategy> strategyNamed(const std::string& name);
const char* strategyName(Strategy strategy);
// The names, for a message: "default, frugal".
std::string strategyNames();

}  // namespace autoplay
