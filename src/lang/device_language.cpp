/*
 * Reduces the command-line flag or the locale variables to one of the game's two languages.
 * chooseLanguage runs the chain: deviceLanguageCode picks the value that decides,
 * localeLanguageCode cuts it down to a short code, and languageForCode maps the code. An empty
 * code means undetermined at each stage and ends as English.
 */
#include "lang/device_language.h"

#include <cstdlib>

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return value ? std::string(value) : std::string();
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The first non-empty entry of a colon-separated list ("::ru:en" → "ru"), or empty.
std::string_view firstListEntry(std::string_view list) {
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (!entry.empty()) return entry;
        // Without a colon, substr has already taken the whole rest, so an empty entry here was the
        // last one.
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return {};
}

}  // namespace

LocaleEnvironment readLocaleEnvironment() {
    return {environmentValue("LANGUAGE"), environmentValue("LC_ALL"), environmentValue("LC_MESSAGES"),
            environmentValue("LANG")};
}

std::string localeLanguageCode(std::string_view locale) {
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
    // "C" is too short and "POSIX" too long, so both come out empty.
    if (code.size() < 2 || code.size() > 3) return {};
    std::string lower;
    for (const char c : code) {
        if (!isAsciiLetter(c)) return {};
        lower.push_back(asciiLower(c));
    }
    return lower;
}

// The first non-empty value decides even when it names no language: with LC_ALL "C" and LANG
// "ru_RU.UTF-8" the result is empty, and LANG is not consulted.
std::string deviceLanguageCode(const std::optional<std::string>& flag, const LocaleEnvironment& env) {
    if (flag) return localeLanguageCode(*flag);
    // LANGUAGE counts only with a non-empty entry; an all-empty list (":") is as good as unset.
    for (const std::string_view value : {firstListEntry(env.language), std::string_view(env.lcAll),
                                         std::string_view(env.lcMessages), std::string_view(env.lang)})
        if (!value.empty()) return localeLanguageCode(value);
    return {};
}

Language languageForCode(std::string_view code) {
    return code == "ru" || code == "uk" || code == "be" ? Language::Russian : Language::English;
}

Language chooseLanguage(const std::optional<std::string>& flag, const LocaleEnvironment& env) {
    return languageForCode(deviceLanguageCode(flag, env));
}
