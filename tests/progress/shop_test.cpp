// Buying, wearing and drinking.
#include <gtest/gtest.h>

#include "progress/game.h"
#include "progress_fixture.h"

// Checks what buying, equipping and drinking do to Game's class-level state and to the settings
// store, which have to change together. Each GameShop test starts with the progress loaded from an
// empty store, so all slots hold the empty piece and all flask counts are 0. Pieces come from the
// catalogue through the fixture's piece(), pass through stuffBuy or stuffEquip, and are then
// looked up both in the maps and under their store keys. Drinking goes through useItem, which
// lowers a count and may empty the slot.
class GameShop : public ProgressTest {
protected:
    void SetUp() override {
        // The base step has to come first: it installs the store that loadStats reads, and it
        // clears the maps that loadStats fills.
        ProgressTest::SetUp();
        Game::loadStats();
    }
    // Stocks `count` flasks of `name` and puts one kind into slot `type`, as the store would hold them.
    void stockAndWear(const std::string& type, const std::string& name, int count) {
        // The count is set in the map and in the store by hand, without a purchase, so coins stay
        // untouched. The piece is always taken from the "item" group, because the flask slots
        // share it.
        Game::itemsCount[name] = count;
        store.setInt("ItemsCount" + name, count);
        Game::stuffEquip(type, piece("item", name));
    }
};

// The price is 1000, so the coins end at exactly 0. The new balance is stored at once, without
// saveStats.
TEST_F(GameShop, BuyingAPiecePaysAndMarksItBought) {
    Game::coins = 1000;
    const BearStuff machete = piece("weapon", "Machete");
    EXPECT_FALSE(Game::stuffIsBought(machete));
    Game::stuffBuy("weapon", machete);
    EXPECT_EQ(Game::coins, 0);
    EXPECT_EQ(store.getInt("Coins", -1), 0);
    EXPECT_EQ(store.getInt("BStuffMachete", 0), 1);
    EXPECT_TRUE(Game::stuffIsBought(machete));
    EXPECT_EQ(Game::stuffs.at("weapon").name, "empty");  // bought, not worn
    EXPECT_FALSE(store.has("EStuffweapon"));
}

// At 200 a flask, two purchases take 500 down to 100. Flasks are counted under "ItemsCount" plus
// the name and get no "BStuff" mark, so they never count as bought and can be bought again.
TEST_F(GameShop, BuyingAFlaskCountsItAndPaysEachTime) {
    Game::coins = 500;
    const BearStuff flask = piece("item", "healthFlask");
    Game::stuffBuy("item3", flask);
    Game::stuffBuy("item3", flask);
    EXPECT_EQ(Game::coins, 100);
    EXPECT_EQ(Game::itemsCount.at("healthFlask"), 2);
    EXPECT_EQ(store.getInt("ItemsCounthealthFlask", 0), 2);
    EXPECT_FALSE(store.has("BStuffhealthFlask"));
    EXPECT_FALSE(Game::stuffIsBought(flask));
    EXPECT_EQ(Game::stuffs.at("item3").name, "empty");
}

// stuffBuy does not compare the price with the coins: 100 less 10000 gives -9900, in memory and in
// the store. Whether a piece can be afforded is for the caller to check.
TEST_F(GameShop, BuyingBeyondTheCoinsLeavesThemNegative) {
    Game::coins = 100;
    Game::stuffBuy("ring", piece("ring", "RingMax2"));
    EXPECT_EQ(Game::coins, -9900);
    EXPECT_EQ(store.getInt("Coins", 0), -9900);
}

// The mark has to be the integer 1. Another number or the text "1" reads as not bought.
TEST_F(GameShop, OnlyAStoredOneCountsAsBought) {
    const BearStuff axe = piece("weapon", "Axe");
    store.setInt("BStuffAxe", 2);
    EXPECT_FALSE(Game::stuffIsBought(axe));
    store.setString("BStuffAxe", "1");
    EXPECT_FALSE(Game::stuffIsBought(axe));
    store.setInt("BStuffAxe", 1);
    EXPECT_TRUE(Game::stuffIsBought(axe));
}

TEST_F(GameShop, EquippingRecordsTheNameAndCopiesThePiece) {
    const BearStuff ironHat = piece("head", "IronHat");
    Game::stuffEquip("head", ironHat);
    EXPECT_TRUE(Game::stuffIsEquipped("head", ironHat));
    EXPECT_FALSE(Game::stuffIsEquipped("head", piece("head", "CoconautHat")));
    EXPECT_FALSE(Game::stuffIsEquipped("body", ironHat));
    EXPECT_EQ(store.getString("EStuffhead", ""), "IronHat");
    EXPECT_EQ(Game::stuffs.at("head").shield, 15);

    // Taking a piece off means equipping the empty piece; its name "empty" is stored and the key
    // stays.
    Game::stuffEquip("head", BearStuff::defStuff);
    EXPECT_EQ(store.getString("EStuffhead", ""), "empty");
    EXPECT_TRUE(Game::stuffIsEquipped("head", BearStuff::defStuff));

    // What was equipped comes back on the next run.
    Game::stuffEquip("weapon", piece("weapon", "Axe"));
    // Clearing the map stands for a restart: only the store can bring the axe back.
    Game::stuffs.clear();
    Game::loadStats();
    EXPECT_EQ(Game::stuffs.at("weapon").name, "Axe");
    EXPECT_EQ(Game::stuffs.at("head").name, "empty");
}

// Before the progress is loaded a slot has no entry: it counts as holding the empty piece, so
// that its button shows the slot's own icon.
TEST_F(ProgressTest, ASlotWithNoEntryHoldsTheEmptyPiece) {
    EXPECT_TRUE(Game::stuffIsEquipped("foot", BearStuff::defStuff));
    wear("foot", "IronFoot");
    EXPECT_FALSE(Game::stuffIsEquipped("foot", BearStuff::defStuff));
}

// The first argument names the slot to leave out, so a flask worn only in item1 is found when
// asking for item2 but not when asking for item1.
TEST_F(GameShop, ItemIsEquippedLooksAtTheOtherSlots) {
    const BearStuff mana = piece("item", "manaFlask");
    Game::stuffEquip("item1", mana);
    EXPECT_TRUE(Game::itemIsEquipped("item2", mana));
    EXPECT_FALSE(Game::itemIsEquipped("item1", mana));
    EXPECT_TRUE(Game::itemIsEquipped("", mana));  // no slot skipped
    EXPECT_FALSE(Game::itemIsEquipped("", piece("item", "healthFlask")));
}

// The slot keeps its flask while the count goes from 2 to 1. At 0 the empty piece replaces it,
// both in the map and under the slot's key.
TEST_F(GameShop, DrinkingTheLastFlaskEmptiesTheSlot) {
    stockAndWear("item1", "manaFlask", 2);
    Game::useItem("item1");
    EXPECT_EQ(Game::itemsCount.at("manaFlask"), 1);
    EXPECT_EQ(store.getInt("ItemsCountmanaFlask", -1), 1);
    EXPECT_EQ(Game::stuffs.at("item1").name, "manaFlask");

    Game::useItem("item1");
    EXPECT_EQ(Game::itemsCount.at("manaFlask"), 0);
    EXPECT_EQ(store.getInt("ItemsCountmanaFlask", -1), 0);
    EXPECT_EQ(Game::stuffs.at("item1").name, "empty");
    EXPECT_EQ(store.getString("EStuffitem1", ""), "empty");
}

// The count belongs to the flask's name, not to the slot, so both slots draw on the same single
// flask. Only the slot that was drunk from is emptied; item2 goes on showing a flask whose count
// is 0.
TEST_F(GameShop, OneFlaskInTwoSlotsEmptiesOnlyTheDrunkSlot) {
    stockAndWear("item1", "manaFlask", 1);
    Game::stuffEquip("item2", piece("item", "manaFlask"));
    Game::useItem("item1");
    EXPECT_EQ(Game::stuffs.at("item1").name, "empty");
    EXPECT_EQ(Game::stuffs.at("item2").name, "manaFlask");
    EXPECT_EQ(Game::itemsCount.at("manaFlask"), 0);

    Game::useItem("item2");  // count 0: nothing happens
    EXPECT_EQ(Game::stuffs.at("item2").name, "manaFlask");
    EXPECT_EQ(store.getString("EStuffitem2", ""), "manaFlask");
    EXPECT_EQ(Game::itemsCount.at("manaFlask"), 0);
}

TEST_F(GameShop, DrinkingFromASlotWithoutFlasksChangesNothing) {
    stockAndWear("item1", "healthFlask", -1);  // a stored count below zero stays as it is
    Game::stuffEquip("weapon", piece("weapon", "Axe"));
    // Taken after the equipping, which writes keys of its own, so the comparison at the end covers
    // the useItem calls alone.
    const auto before = store.entries().size();

    Game::useItem("item1");
    Game::useItem("item2");   // the empty piece has no count
    Game::useItem("weapon");  // a wearable piece has no count
    EXPECT_EQ(Game::itemsCount.at("healthFlask"), -1);
    EXPECT_EQ(Game::stuffs.at("item1").name, "healthFlask");
    EXPECT_EQ(Game::stuffs.at("item2").name, "empty");
    EXPECT_EQ(Game::stuffs.at("weapon").name, "Axe");
    // Looking up a count with operator[] would insert entries for "empty" and "Axe" and make this
    // 8.
    EXPECT_EQ(Game::itemsCount.size(), 6u);  // no count made up for "empty" or "Axe"
    EXPECT_EQ(store.entries().size(), before);
}
