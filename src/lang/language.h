// The two languages the game's texts exist in, and their short codes.
#pragma once

#include <string_view>

enum class Language { English, Russian };

// "en" or "ru": the code the automation driver reports for the current language.
constexpr std::string_view languageCode(Language language) {
    return language == Language::Russian ? "ru" : "en";
}
