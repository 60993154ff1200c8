// The equipment catalogue: slot types, groups in order, the odd rows, and the lookups.
#include "catalogue/bear_stuff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the list's own order and any repeats, so comparing the result with an expected vector
// checks order and count as well as names.
std::vector<std::string> namesOf(const StuffList& list) {
    std::vector<std::string> names;
    for (const auto& s : list) names.push_back(s.name);
    return names;
}

// What a failed lookup must look like, field by field. The checks are EXPECT, so one call reports
// every field that differs.
void expectEmptyPiece(const BearStuff& s) {
    EXPECT_EQ(s.name, "empty");
    EXPECT_EQ(s.guiName, "");
    EXPECT_EQ(s.price, 0);
    EXPECT_EQ(s.mana, 0);
    EXPECT_EQ(s.health, 0);
    EXPECT_EQ(s.shield, 0);
    EXPECT_EQ(s.damage, 0);
    EXPECT_EQ(s.damageMin, 0);
    EXPECT_EQ(s.damageMax, 0);
}

}  // namespace

TEST(BearStuffCatalogue, SlotTypesInOrder) {
    const std::vector<std::string> expected = {"head",   "body",  "foot",  "ring",  "shield",
                                               "weapon", "item1", "item2", "item3", "item4"};
    // Copied into a vector so that one comparison covers length, order and spelling.
    EXPECT_EQ(std::vector<std::string>(BearStuff::types.begin(), BearStuff::types.end()), expected);
}

TEST(BearStuffCatalogue, GroupsInInsertionOrderWithTheirPieces) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"head", {"CoconautHat", "IronHat"}},
        {"body", {"WoodenBody", "IronBody"}},
        {"foot", {"WoodenFoot", "IronFoot"}},
        {"ring",
         {"RingLife1", "RingShield1", "RingMana1", "RingMax1", "RingLife2", "RingShield2", "RingMana2",
          "RingMax2"}},
        {"shield", {"WoodenShield", "IronShield"}},
        {"weapon", {"Cudgel", "Machete", "Axe"}},
        {"item",
         {"healthFlask", "shieldFlask", "manaFlask", "bigHealthFlask", "bigShieldFlask", "bigManaFlask"}},
    };
    // Stops the test on a size mismatch, because the loop below indexes both lists by the same i
    // and would read past the end of a shorter catalogue.
    ASSERT_EQ(BearStuff::list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(BearStuff::list[i].first, expected[i].first);
        EXPECT_EQ(namesOf(BearStuff::list[i].second), expected[i].second) << expected[i].first;
    }
    // The weapons are included here: their strength is in damageMin and damageMax, and damage
    // itself stays 0 in every catalogue row.
    for (const auto& [group, stuffs] : BearStuff::list)
        for (const auto& s : stuffs) EXPECT_EQ(s.damage, 0) << s.name;
}

TEST(BearStuffCatalogue, OddRowsStandAsDesigned) {
    const BearStuff wooden = BearStuff::getStuff(BearStuff::getList("foot"), "WoodenFoot");
    const BearStuff iron = BearStuff::getStuff(BearStuff::getList("foot"), "IronFoot");
    EXPECT_EQ(iron.guiName, "Iron Boots");
    // Taken with the literal checks, this pins both rows: iron equals wooden and iron is 200, so
    // wooden is 200 too. The shield value of 15 works the same way.
    EXPECT_EQ(iron.price, wooden.price);
    EXPECT_EQ(iron.price, 200);
    EXPECT_EQ(iron.shield, wooden.shield);
    EXPECT_EQ(iron.shield, 15);

    // The lookup goes by name, not by the text shown to the player: the key IronShield finds the
    // piece displayed as Copper Shield.
    const BearStuff copper = BearStuff::getStuff(BearStuff::getList("shield"), "IronShield");
    EXPECT_EQ(copper.guiName, "Copper Shield");
    EXPECT_EQ(copper.price, 800);
    EXPECT_EQ(copper.shield, 30);

    EXPECT_EQ(BearStuff::getStuff(BearStuff::getList("head"), "CoconautHat").guiName, "Coconaut Hat");

    const StuffList& rings = BearStuff::getList("ring");
    // The second four rings repeat the first four's display names in the same order: RingLife1 at
    // 0 pairs with RingLife2 at 4, RingMax1 at 3 with RingMax2 at 7. A display name therefore
    // can't identify a ring; only name can.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(rings[i].guiName, rings[i + 4].guiName) << rings[i].name;
    EXPECT_EQ(rings[3].guiName, "Max ring");
}

TEST(BearStuffCatalogue, IsItemMeansTheFlaskSlotsAndTheirGroup) {
    // The group name item counts as well as the four slots, though it is not itself a slot type.
    for (const char* t : {"item1", "item2", "item3", "item4", "item"}) EXPECT_TRUE(BearStuff::isItem(t)) << t;
    for (const char* t : {"head", "body", "foot", "ring", "shield", "weapon", ""})
        EXPECT_FALSE(BearStuff::isItem(t)) << t;
}

TEST(BearStuffCatalogue, FlaskSlotsShareOneList) {
    const StuffList& items = BearStuff::getList("item");
    // Compares addresses, not contents: getList must return a reference to one stored list, and
    // equal copies per slot would fail.
    for (const char* t : {"item1", "item2", "item3", "item4"}) EXPECT_EQ(&BearStuff::getList(t), &items) << t;
    EXPECT_EQ(items.size(), 6u);
    EXPECT_EQ(BearStuff::getList("ring").size(), 8u);
}

TEST(BearStuffCatalogue, GetStuffMatchesWholeCaseSensitiveNames) {
    const BearStuff machete = BearStuff::getStuff(BearStuff::getList("weapon"), "Machete");
    EXPECT_EQ(machete.name, "Machete");
    EXPECT_EQ(machete.price, 1000);
    EXPECT_EQ(machete.damageMin, 7);
    EXPECT_EQ(machete.damageMax, 12);

    // Each name misses for its own reason: wrong case, a prefix only, a trailing space, no text at
    // all, and the fallback piece's own name, which is not a row of the group.
    for (const char* name : {"machete", "Mach", "Machete ", "", "empty"})
        expectEmptyPiece(BearStuff::getStuff(BearStuff::getList("weapon"), name));
    // A piece of another group is not found.
    expectEmptyPiece(BearStuff::getStuff(BearStuff::getList("head"), "Machete"));
}

TEST(BearStuffCatalogue, EmptyPieceAndUnknownGroup) {
    expectEmptyPiece(BearStuff::defStuff);
    // An unknown group gives an empty list instead of an error, so the result can go straight into
    // getStuff, which then finds nothing. IronHat does exist, but under head.
    EXPECT_TRUE(BearStuff::getList("hat").empty());
    expectEmptyPiece(BearStuff::getStuff(BearStuff::getList("hat"), "IronHat"));
}

TEST(BearStuffCatalogue, ReturnedPiecesAreCopies) {
    // decltype(auto) keeps exactly what getStuff hands out: were it a reference into the catalogue
    // or into storage the lookups share, the writes below would reach what the next lookup reads.
    const StuffList& weapons = BearStuff::getList("weapon");
    decltype(auto) axe = BearStuff::getStuff(weapons, "Axe");
    // Looked up before axe is changed, so both results are alive at once and storage shared
    // between lookups would show up in cudgel.
    decltype(auto) cudgel = BearStuff::getStuff(weapons, "Cudgel");
    axe.damageMax = 999;
    axe.name = "Changed";
    EXPECT_EQ(cudgel.name, "Cudgel") << "two looked-up pieces share nothing";
    EXPECT_EQ(cudgel.damageMax, 8);
    EXPECT_EQ(namesOf(weapons), (std::vector<std::string>{"Cudgel", "Machete", "Axe"}));
    // Index 2 is the Axe row. It must still hold 16 after the 999 written to the looked-up piece.
    EXPECT_EQ(weapons[2].damageMax, 16) << "the catalogue's own record";
    EXPECT_EQ(BearStuff::getStuff(weapons, "Axe").damageMax, 16);

    // The miss path needs its own check, since a reference to defStuff returned here would let
    // these writes spoil every later miss.
    decltype(auto) empty = BearStuff::getStuff(weapons, "");
    empty.name = "Changed";
    empty.price = 5;
    expectEmptyPiece(BearStuff::defStuff);
    expectEmptyPiece(BearStuff::getStuff(weapons, "Nothing"));
}
