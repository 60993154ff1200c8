/*
 * Converts between strategies and their names through one table, which all three functions search
 * or list in its order.
 */
#include "autoplay/strategy.h"

#include <array>
#include <utility>

namespace autoplay {

namespace {
constexpr std::array<std::pair<const char*, Strategy>, 2> kNames = {
    {{"default", Strategy::Default}, {"frugal", Strategy::Frugal}}};
}

std::optional<Strategy> strategyNamed(const std::string& name) {
    // The match is exact, case included; an unknown name gives nullopt rather than falling back to
    // the default.
    for (const auto& [text, strategy] : kNames)
        if (name == text) return strategy;
    return std::nullopt;
}

const char* strategyName(Strategy strategy) {
    for (const auto& [text, s] : kNames)
        if (s == strategy) return text;
    return "?";
}

std::string strategyNames() {
    std::string names;
    for (const auto& [text, s] : kNames) names += (names.empty() ? "" : ", ") + std::string(text);
    return names;
}

}  // namespace autoplay
