// The language choice: the --lang code over the locale variables, LANGUAGE lists, locale values
// and the languages that select the Russian texts.
#include "lang/device_language.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lang_fixture.h"

namespace {

// One row of the choice table. An absent flag and an empty one are different inputs: nullopt lets
// the environment decide, while "" overrides it and ends in English. The code and the language are
// expected separately because many codes share a language: "de" and "" both give English.
struct ChoiceCase {
    const char* what;
    std::optional<std::string> flag;
    LocaleEnvironment env;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    const char* code;
    Language language;
};

// clang-format off
const ChoiceCase kChoiceCases[] = {
    // The flag stands in for the device language, whatever the environment says.
    {"flag ru over a German locale", "ru", {"de", "de_DE.UTF-8", "de_DE", "de_DE"}, "ru", Language::Russian},
    {"flag en over a Russian locale", "en", {"ru", "ru_RU.UTF-8", "ru_RU", "ru_RU"}, "en", Language::English},
    {"flag de", "de", {"", "", "", "ru_RU.UTF-8"}, "de", Language::English},
    {"flag uk", "uk", {}, "uk", Language::Russian},
    {"flag be", "be", {}, "be", Language::Russian},
    {"flag in capitals", "RU", {}, "ru", Language::Russian},
    {"flag as a locale", "uk_UA.UTF-8", {}, "uk", Language::Russian},
    {"flag as a language tag", "be-BY", {}, "be", Language::Russian},
    {"empty flag still stands in", "", {"", "", "", "ru_RU.UTF-8"}, "", Language::English},
    {"unknown flag", "xx_YY", {"ru", "", "", ""}, "xx", Language::English},

    // LANGUAGE: a list of preferences; its first entry counts.
    {"LANGUAGE list", std::nullopt, {"uk:ru:en", "", "", "en_US.UTF-8"}, "uk", Language::Russian},
    {"LANGUAGE first entry only", std::nullopt, {"de:ru", "", "", "ru_RU.UTF-8"}, "de", Language::English},
    {"LANGUAGE entry with a region", std::nullopt, {"ru_RU:en", "", "", ""}, "ru", Language::Russian},
    {"LANGUAGE empty entries skipped", std::nullopt, {"::ru:de", "", "", ""}, "ru", Language::Russian},
    {"LANGUAGE over LC_ALL", std::nullopt, {"en", "ru_RU.UTF-8", "", ""}, "en", Language::English},
    {"LANGUAGE of colons only is unset", std::nullopt, {"::", "", "", "be_BY.UTF-8"}, "be", Language::Russian},

    // Then LC_ALL, LC_MESSAGES, LANG: the first non-empty one decides, even when it names none.
    {"LC_ALL over LC_MESSAGES and LANG", std::nullopt, {"", "ru_RU.UTF-8", "en_US", "en_US"}, "ru",
     Language::Russian},
    {"LC_ALL C over a Russian LANG", std::nullopt, {"", "C", "", "ru_RU.UTF-8"}, "", Language::English},
    {"LC_MESSAGES over LANG", std::nullopt, {"", "", "uk_UA.utf8", "en_GB.UTF-8"}, "uk", Language::Russian},
    {"LC_MESSAGES English over a Russian LANG", std::nullopt, {"", "", "en_US.UTF-8", "ru_RU.UTF-8"}, "en",
     Language::English},
    {"LANG alone", std::nullopt, {"", "", "", "ru"}, "ru", Language::Russian},
    {"LANG with a territory", std::nullopt, {"", "", "", "ru_RU"}, "ru", Language::Russian},
    {"LANG with a modifier", std::nullopt, {"", "", "", "be_BY@latin"}, "be", Language::Russian},
    {"LANG with a codeset and modifier", std::nullopt, {"", "", "", "ru_UA.KOI8-U@euro"}, "ru",
     Language::Russian},
    {"LANG German", std::nullopt, {"", "", "", "de_DE.UTF-8"}, "de", Language::English},
    {"LANG C.UTF-8", std::nullopt, {"", "", "", "C.UTF-8"}, "", Language::English},
    {"LANG POSIX", std::nullopt, {"", "", "", "POSIX"}, "", Language::English},
    {"LANG a word", std::nullopt, {"", "", "", "russian"}, "", Language::English},
    {"LANG with a digit", std::nullopt, {"", "", "", "r1_RU"}, "", Language::English},
    {"nothing set", std::nullopt, {}, "", Language::English},
};
// clang-format on

}  // namespace

// Runs each row through both functions, so a wrong language can be told apart from a wrong code.
// For "uk_UA.UTF-8" the code is cut at the underscore to "uk", which then selects Russian; "xx_YY"
// is cut to "xx" in the same way, but selects English.
TEST(LangChoice, FlagOverEnvironmentThenLocaleVariablesInOrder) {
    for (const ChoiceCase& c : kChoiceCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(deviceLanguageCode(c.flag, c.env), c.code);
        EXPECT_EQ(chooseLanguage(c.flag, c.env), c.language);
    }
}

// This lookup expects a code that is already reduced. Lower-casing and cutting off the region
// belong to deviceLanguageCode: the flag "RU" selects Russian through chooseLanguage, yet "RU"
// handed straight to languageForCode gives English, and so does "ru_RU".
TEST(LangChoice, OnlyRussianUkrainianAndBelarusianSelectRussian) {
    for (const char* code : {"ru", "uk", "be"}) EXPECT_EQ(languageForCode(code), Language::Russian) << code;
    // Neighbours and look-alikes stay English: the match is on the whole code.
    for (const char* code : {"", "en", "de", "pl", "kk", "r", "rus", "ukr", "bel", "RU", "ru_RU"})
        EXPECT_EQ(languageForCode(code), Language::English) << code;
}

using LangEnvironment = LangTest;

TEST_F(LangEnvironment, ReadsEachVariableIntoItsOwnField) {
    // Four different values, so that two fields swapped, or one variable read twice, cannot pass
    // unnoticed.
    ScopedEnvironment env{
        {"LANGUAGE", "uk:en"}, {"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "be_BY"}, {"LANG", "ru_RU.UTF-8"}};
    const LocaleEnvironment read = readLocaleEnvironment();
    EXPECT_EQ(read.language, "uk:en");
    EXPECT_EQ(read.lcAll, "de_DE.UTF-8");
    EXPECT_EQ(read.lcMessages, "be_BY");
    EXPECT_EQ(read.lang, "ru_RU.UTF-8");
}

// An unset variable has to look like an empty one, because the choice passes over empty values to
// the next variable: with nothing in LANGUAGE, LC_ALL and LC_MESSAGES, LANG decides.
TEST_F(LangEnvironment, UnsetVariablesReadEmpty) {
    ScopedEnvironment env{
        {"LANGUAGE", nullptr}, {"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}};
    const LocaleEnvironment read = readLocaleEnvironment();
    EXPECT_EQ(read.language, "");
    EXPECT_EQ(read.lcAll, "");
    EXPECT_EQ(read.lcMessages, "");
    EXPECT_EQ(read.lang, "");
}

// The creation step: the flag when the app gave one, else the process environment.
TEST_F(LangEnvironment, CreationStepChoosesTheLanguage) {
    struct Case {
        std::optional<std::string> flag;
        const char* language;  // LANGUAGE
        const char* lang;      // LANG
        // The value of curLang just before creation. It differs from the expected one in each
        // case, so a creation step that left the language alone would fail them all.
        Language before;
        Language after;
    };
    const Case cases[] = {
        {"ru", nullptr, "de_DE.UTF-8", Language::English, Language::Russian},
        {"be", nullptr, nullptr, Language::English, Language::Russian},
        {"de", "ru", "ru_RU.UTF-8", Language::Russian, Language::English},  // starts from English
        {std::nullopt, "uk", "en_US.UTF-8", Language::English, Language::Russian},
        {std::nullopt, nullptr, "ru_RU.UTF-8", Language::English, Language::Russian},
        {std::nullopt, nullptr, "C.UTF-8", Language::Russian, Language::English},
    };
    for (const Case& c : cases) {
        // The null pointers of unset variables are replaced by "-" here, since appending a null
        // char pointer to a std::string is undefined.
        SCOPED_TRACE(c.flag.value_or("(no flag)") + " / " + (c.language ? c.language : "-") + " / " +
                     (c.lang ? c.lang : "-"));
        // All four variables are fixed for each case, not just the two it varies: an LC_ALL or
        // LC_MESSAGES inherited from the machine running the tests would win over LANG and change
        // the result. The object has to live until onCreate has run, as the environment is read
        // there when no flag was given.
        ScopedEnvironment env{
            {"LANGUAGE", c.language}, {"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", c.lang}};
        // The flag is static state that outlives a pass of the loop, so it is set even when the
        // case has none. Without that, the "de" of the third case would still be in force in the
        // fourth and give English, where LANGUAGE "uk" should give Russian.
        Lang::setDeviceLanguage(c.flag);
        // Set after the flag and before onCreate, so the change checked below can come from the
        // creation step alone.
        Lang::curLang = c.before;
        Lang component;
        component.onCreate();
        EXPECT_EQ(Lang::curLang, c.after);
    }
}
