// The device language: which language the game runs in, from the command line or the locale.
//
// `--lang CODE` stands in for the device's language when given. Otherwise the language comes from
// the environment, as the C library reads it for messages: the first non-empty of LANGUAGE (a
// colon-separated list of preferences, of which the first is taken), LC_ALL, LC_MESSAGES and LANG.
// Russian, Ukrainian and Belarusian select the Russian texts; every other language, and a value
// that names none ("C", "POSIX", empty), selects English.
//
// Everything but readLocaleEnvironment is pure, so the rules can be tested without touching the
// process environment.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lang/language.h"

// The locale variables, as the environment holds them; an unset variable is empty.
struct LocaleEnvironment {
    std::string language;    // LANGUAGE, e.g. "ru:en"
    std::string lcAll;       // LC_ALL
    std::string lcMessages;  // LC_MESSAGES
    std::string lang;        // LANG
};

// Reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG from the process environment.
LocaleEnvironment readLocaleEnvironment();

// The lower-case language code of one locale value or language tag, the letters before the
// first '_', '-', '.' or '@': "ru_RU.UTF-8" → "ru", "be_BY@latin" → "be", "pt-BR" → "pt". Empty
// when the value names no language: "C", "C.UTF-8", "POSIX", empty, or anything whose code is not
// two or three letters.
std::string localeLanguageCode(std::string_view locale);

// The language code of the device: the flag's when given (even when it names no language),
// else that of the first non-empty locale variable. Empty when undetermined.
std::string deviceLanguageCode(const std::optional<std::string>& flag, const LocaleEnvironment& env);

// Russian for the codes "ru", "uk" and "be"; English for every other code, including empty.
Language languageForCode(std::string_view code);

// The language choice: languageForCode(deviceLanguageCode(flag, env)).
Language chooseLanguage(const std::optional<std::string>& flag, const LocaleEnvironment& env);
