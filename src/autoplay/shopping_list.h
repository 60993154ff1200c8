// What the default strategy buys next: per equipment slot the best piece the coins reach, judged
// by the bonuses the catalogue gives, and health flasks kept in stock. A pure choice on the
// progress as it stands; the bot then clicks it through the hub.
#pragma once

#include <string>
#include <vector>

#include "catalogue/bear_stuff.h"

namespace autoplay {

// One purchase or change of dress: the piece, the slot it goes to, and its index in the slot's grid.
struct ShoppingItem {
    std::string type;
    BearStuff piece;
    int gridIndex = 0;
    bool buy = false;  // false: bought already, only to be worn
};

// How much a piece adds, in one number: damage counts most (every turn saved is a round of blows
// not taken), then protection, health and mana.
int pieceValue(const BearStuff& piece);

// The next thing to do in the shop with `coins`, given what is worn and bought; empty when nothing
// is worth doing. Equipment comes first, in the order of `slotOrder`, then flasks.
struct ShopState {
    int coins = 0;
    // For each equipment slot: the worn piece's name ("empty" for none).
    std::vector<std::pair<std::string, std::string>> worn;
    std::vector<std::string> bought;  // names of the pieces bought
    int healthFlasks = 0;             // owned
};
std::vector<ShoppingItem> nextPurchases(const ShopState& state);

// The equipment slots in the order the default strategy fills them, and the flask kept in stock.
extern const std::vector<std::string> kSlotOrder;
constexpr const char* kStockedFlask = "healthFlask";
constexpr int kFlaskStock = 1;
constexpr int kFirstFlasks = 0;  // bought before any gear

}  // namespace autoplay
