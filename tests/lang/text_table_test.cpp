// The text tables: the Russian table's size, order and keys, and how TextTable looks them up.
#include "lang/text_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "catalogue/bear_stuff.h"
#include "lang/lang.h"
#include "lang/screen_labels.h"

namespace {

const TextTable& russian() {
    return Lang::texts.at(Language::Russian);
}

}  // namespace

TEST(LangTextTable, KeepsBuildOrderAndFindsByExactKey) {
    const TextTable table{{"B", "second"}, {"A", "first"}, {"b", "lower"}, {"B", "again"}};
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table.entries()[0].key, "B");
    EXPECT_EQ(table.entries()[1].key, "A");
    ASSERT_NE(table.find("b"), nullptr);
    EXPECT_EQ(*table.find("b"), "lower");
    // With a key given twice the first entry wins.
    ASSERT_NE(table.find("B"), nullptr);
    EXPECT_EQ(*table.find("B"), "second");
    EXPECT_EQ(table.find("C"), nullptr);
    EXPECT_EQ(table.find(""), nullptr);
    EXPECT_EQ(TextTable{}.find("A"), nullptr);
}

TEST(LangRussianTable, OnlyRussianHasATable) {
    EXPECT_EQ(Lang::texts.size(), 1u);
    EXPECT_EQ(Lang::texts.count(Language::Russian), 1u);
}

TEST(LangRussianTable, HasTheSixtyTwoEntriesInBuildOrder) {
    ASSERT_EQ(russian().size(), 62u);
    const auto& e = russian().entries();
    EXPECT_EQ(e.front().key, "LOADING");
    EXPECT_EQ(e.front().text, "ЗАГРУЗКА");
    EXPECT_EQ(e[29].key, "steps");
    EXPECT_EQ(e[41].key, "Life ring");
    EXPECT_EQ(e[41].text, "Колько здоровья");
    EXPECT_EQ(e[52].key, "recovery");
    EXPECT_EQ(e[52].text, "восстан.");
    EXPECT_EQ(e.back().key, "not enough mana");
    EXPECT_EQ(e.back().text, "недостаточно маны");
}

// A key given twice would hide its second text; an empty or untranslated text would show wrong.
TEST(LangRussianTable, EveryEntryIsFoundByItsKeyAndTranslated) {
    std::set<std::string> keys;
    for (const TextTable::Entry& entry : russian().entries()) {
        EXPECT_TRUE(keys.insert(entry.key).second) << "key given twice: " << entry.key;
        const std::string* found = russian().find(entry.key);
        ASSERT_NE(found, nullptr) << entry.key;
        EXPECT_EQ(*found, entry.text) << entry.key;
        EXPECT_FALSE(entry.text.empty()) << entry.key;
        EXPECT_NE(entry.text, entry.key);
    }
}

// Every caption the screens write has a Russian text, so no fixed caption stays English.
TEST(LangRussianTable, EveryScreenCaptionIsAKey) {
    for (const ScreenLabel& label : screen_labels::hub)
        EXPECT_NE(russian().find(label.text), nullptr) << label.path << ": " << label.text;
    for (const ScreenLabel& label : screen_labels::game)
        EXPECT_NE(russian().find(label.text), nullptr) << label.path << ": " << label.text;
}

// Every display name of the catalogue is a key, except "Max ring" (shown in English).
TEST(LangRussianTable, EveryCatalogueNameButMaxRingIsAKey) {
    int pieces = 0;
    for (const auto& [group, stuffs] : BearStuff::list)
        for (const BearStuff& stuff : stuffs) {
            ++pieces;
            const bool isKey = russian().find(stuff.guiName) != nullptr;
            EXPECT_EQ(isKey, stuff.guiName != "Max ring")
                << group << "/" << stuff.name << " \"" << stuff.guiName << "\"";
        }
    EXPECT_GT(pieces, 0);
}
