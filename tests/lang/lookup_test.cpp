// The lookup `Lang::_`: unchanged in English, the table's text in Russian, and the English text
// itself for a text the table does not have.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/bear_stuff.h"
#include "lang_fixture.h"

using LangLookup = LangTest;

TEST_F(LangLookup, EnglishReturnsEveryTextUnchanged) {
    Lang::curLang = Language::English;
    for (const char* s : {"BUY", "damage", "Max ring", "Life ring", "not a key at all", "", "КУПИТЬ"})
        EXPECT_EQ(Lang::_(s), s);
}

TEST_F(LangLookup, RussianReturnsTheTableText) {
    Lang::curLang = Language::Russian;
    struct Case {
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {"BUY", "КУПИТЬ"},
        {"SOUND: OFF", "ЗВУК: ВЫКЛ"},
        {"Copper Shield", "Медный щит"},
        {"steps", "шагов"},
        // Keys are case-sensitive: two entries that differ only in case.
        {"damage", "урон"},
        {"DAMAGE", "УРОН"},
        // Texts kept exactly as authored.
        {"recovery", "восстан."},
        {"Wooden Breastplate", "Деревяный нагрудник"},
        {"LEVEL COMPLETED", "УРОВЕНЬ ЗАВЕРШЕН"},
        {"Shield ring", "Колько брони"},
        {"Inflicts powerful fire damage to the enemy", "Наносит противнику мощный урон огнём"},
        {"This skill will be available on 8 level", "Этот навык станет доступен на 8 уровне"},
        {"not enough mana", "недостаточно маны"},
    };
    for (const Case& c : cases) EXPECT_EQ(Lang::_(c.english), c.russian) << c.english;
}

TEST_F(LangLookup, RussianShowsTheEnglishTextWhenTheTableHasNone) {
    Lang::curLang = Language::Russian;
    // "Max ring" is the one display name without an entry; the rest are near misses of keys.
    for (const char* s : {"Max ring", "buy", "Buy", "BUY ", " BUY", "Damage", "recovery.", "SOUND:OFF", ""})
        EXPECT_EQ(Lang::_(s), s);
}

TEST_F(LangLookup, RingDisplayNamesInRussian) {
    Lang::curLang = Language::Russian;
    int lifeRings = 0, maxRings = 0;
    for (const BearStuff& ring : BearStuff::getList("ring")) {
        if (ring.guiName == "Life ring") {
            ++lifeRings;
            EXPECT_EQ(Lang::_(ring.guiName), "Колько здоровья") << ring.name;
        } else if (ring.guiName == "Max ring") {
            ++maxRings;
            EXPECT_EQ(Lang::_(ring.guiName), "Max ring") << ring.name;
        }
    }
    EXPECT_EQ(lifeRings, 2);
    EXPECT_EQ(maxRings, 2);
}
