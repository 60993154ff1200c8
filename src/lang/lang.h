// Lang: the language the game runs in, the lookup every fixed text passes through, and the
// fixed captions of the hub and level screens.
//
// All state is class-level and lives for the whole process. The scene object that carries the
// component only triggers the creation step, the language choice, which must run before the
// first lookup. The language then stays for the run; there is no in-game switch.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "lang/language.h"
#include "lang/russian_texts.h"
#include "lang/text_table.h"
#include "platform/content/fields.h"
#include "platform/core/component.h"

class Lang : public platform::ComponentOf<Lang> {
public:
    static constexpr const char* kTypeName = "Lang";
    static void describe(platform::TypeBuilder<Lang>&) {}

    // Creation step: the language choice. English, unless the device language (the --lang code
    // when given, else the locale) is Russian, Ukrainian or Belarusian.
    void onCreate() override;

    // The current language; English until the language choice has run.
    static Language curLang;
    // Language → table of English text to that language's text. Only Russian has a table.
    static const std::map<Language, TextTable> texts;

    // The text to show for the English text `s`: `s` itself in English; in Russian the table's
    // text, or `s` itself when the table has no such key ("Max ring"), so nothing shows blank.
    static std::string _(std::string_view s);

    // Write every fixed caption of the hub (32 labels) and of the level scene's pause screen, end
    // screen and top bar (10 labels) through `_`. A path with no object or no text label in the
    // running world is passed over.
    static void hub();
    static void game();

    // The --lang code, which stands in for the device language; the app sets it before any scene
    // is created. nullopt: read the locale.
    static void setDeviceLanguage(std::optional<std::string> code);
    static const std::optional<std::string>& deviceLanguage() { return langFlag; }

private:
    static std::optional<std::string> langFlag;
};

// Inline, so that the table is built before anything in a file that includes this header uses it,
// static initialisers included.
inline Language Lang::curLang = Language::English;
inline const std::map<Language, TextTable> Lang::texts{{Language::Russian, russianTexts()}};
inline std::optional<std::string> Lang::langFlag;
