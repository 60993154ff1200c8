// The catalogue rows and the lookups over them.
#include "catalogue/bear_stuff.h"

namespace {

// One row: name, display name, price, then the bonuses (damage is 0 for every piece).
BearStuff row(const char* name, const char* guiName, int price, int mana, int health, int shield,
              int damageMin, int damageMax) {
    return BearStuff{name, guiName, price, mana, health, shield, 0, damageMin, damageMax};
}

}  // namespace

StuffCatalogue BearStuff::makeCatalogue() {
    // Columns: name, guiName, price, mana, health, shield, damageMin, damageMax.
    // Odd rows stand as designed: the Iron Boots match the Wooden Boots, "IronShield" shows as
    // "Copper Shield", both rings of a kind share one display name.
    return {
        {"head",
         {
             row("CoconautHat", "Coconaut Hat", 150, 0, 0, 10, 0, 0),
             row("IronHat", "Iron Hat", 300, 0, 0, 15, 0, 0),
         }},
        {"body",
         {
             row("WoodenBody", "Wooden Breastplate", 500, 0, 0, 30, 0, 0),
             row("IronBody", "Iron Breastplate", 1500, 0, 0, 50, 0, 0),
         }},
        {"foot",
         {
             row("WoodenFoot", "Wooden Boots", 200, 0, 0, 15, 0, 0),
             row("IronFoot", "Iron Boots", 200, 0, 0, 15, 0, 0),
         }},
        {"ring",
         {
             row("RingLife1", "Life ring", 500, 0, 30, 0, 0, 0),
             row("RingShield1", "Shield ring", 500, 0, 0, 20, 0, 0),
             row("RingMana1", "Mana ring", 500, 25, 0, 0, 0, 0),
             row("RingMax1", "Max ring", 2000, 25, 30, 20, 0, 0),
             row("RingLife2", "Life ring", 3000, 0, 60, 0, 0, 0),
             row("RingShield2", "Shield ring", 3000, 0, 0, 40, 0, 0),
             row("RingMana2", "Mana ring", 3000, 50, 0, 0, 0, 0),
             row("RingMax2", "Max ring", 10000, 75, 100, 50, 0, 0),
         }},
        {"shield",
         {
             row("WoodenShield", "Wooden Shield", 400, 0, 0, 20, 0, 0),
             row("IronShield", "Copper Shield", 800, 0, 0, 30, 0, 0),
         }},
        {"weapon",
         {
             row("Cudgel", "Cudgel", 400, 0, 0, 0, 5, 8),
             row("Machete", "Machete", 1000, 0, 0, 0, 7, 12),
             row("Axe", "Axe", 1500, 0, 0, 0, 10, 16),
         }},
        {"item",
         {
             row("healthFlask", "Health flask", 200, 0, 50, 0, 0, 0),
             row("shieldFlask", "Shield flask", 200, 0, 0, 25, 0, 0),
             row("manaFlask", "Mana flask", 200, 50, 0, 0, 0, 0),
             row("bigHealthFlask", "Big Health flask", 500, 0, 100, 0, 0, 0),
             row("bigShieldFlask", "Big Shield flask", 500, 0, 0, 50, 0, 0),
             row("bigManaFlask", "Big Mana flask", 500, 100, 0, 0, 0, 0),
         }},
    };
}

bool BearStuff::isItem(std::string_view type) {
    return type.starts_with("item");
}

const StuffList& BearStuff::getList(std::string_view type) {
    static const StuffList none;
    const std::string_view group = isItem(type) ? std::string_view("item") : type;
    for (const auto& [name, stuffs] : list)
        if (name == group) return stuffs;
    return none;
}

BearStuff BearStuff::getStuff(const StuffList& list, std::string_view name) {
    for (const auto& stuff : list)
        if (stuff.name == name) return stuff;
    return defStuff;
}
