/*
 * Plans purchases without touching the progress: nextPurchases copies the coins, and each step
 * lowers that copy by what it picks. Whatever runs earlier therefore has first claim on the money,
 * both among the steps and among the slots of kSlotOrder.
 */
#include "autoplay/shopping_list.h"

#include <algorithm>

namespace autoplay {

const std::vector<std::string> kSlotOrder = {"weapon", "shield", "body", "head", "foot", "ring"};

namespace {

bool owns(const ShopState& state, const std::string& name) {
    return std::find(state.bought.begin(), state.bought.end(), name) != state.bought.end();
}

std::string wornIn(const ShopState& state, const std::string& type) {
    for (const auto& [slot, name] : state.worn)
        if (slot == type) return name;
    return BearStuff::defStuff.name;
}

}  // namespace

int pieceValue(const BearStuff& piece) {
    // Mana is halved in whole numbers, so 25 counts as 12. The 2000-coin Max ring scores 2 * 20 +
    // 30 + 12 = 82 and beats the 3000-coin Shield ring with 80.
    return 6 * (piece.damageMin + piece.damageMax) + 4 * piece.damage + 2 * piece.shield + piece.health +
           piece.mana / 2;
}

namespace {

// The best piece per equipment slot that `coins` reach, better than the one worn.
void addGear(const ShopState& state, int& coins, std::vector<ShoppingItem>& out) {
    for (const std::string& type : kSlotOrder) {
        const StuffList& list = BearStuff::getList(type);
        int best = -1, bestValue = pieceValue(BearStuff::getStuff(list, wornIn(state, type)));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const BearStuff& piece = list[i];
            const bool reachable = owns(state, piece.name) || piece.price <= coins;
            // The comparison is strict, so a tie keeps the worn piece or the earlier one in the
            // list: both boots score 30, and the Wooden Boots win.
            if (reachable && pieceValue(piece) > bestValue) {
                best = static_cast<int>(i);
                bestValue = pieceValue(piece);
            }
        }
        if (best < 0) continue;
        const BearStuff& piece = list[static_cast<std::size_t>(best)];
        // A piece already owned costs nothing and is listed only to be put on.
        const bool buy = !owns(state, piece.name);
        if (buy) coins -= piece.price;
        out.push_back({type, piece, best, buy});
    }
}

// Health flasks until `stock` are owned, as far as `coins` reach.
void addFlasks(int have, int stock, int& coins, std::vector<ShoppingItem>& out) {
    const StuffList& flasks = BearStuff::getList("item1");
    for (std::size_t i = 0; i < flasks.size(); ++i) {
        if (flasks[i].name != kStockedFlask) continue;
        for (int n = have; n < stock && flasks[i].price <= coins; ++n) {
            coins -= flasks[i].price;
            out.push_back({"item1", flasks[i], static_cast<int>(i), true});
        }
    }
}

int countOf(const std::vector<ShoppingItem>& items, const char* name) {
    return static_cast<int>(std::count_if(items.begin(), items.end(),
                                          [&](const ShoppingItem& i) { return i.piece.name == name; }));
}

}  // namespace

std::vector<ShoppingItem> nextPurchases(const ShopState& state) {
    std::vector<ShoppingItem> out;
    int coins = state.coins;
    // A flask in the bag before anything else, then the gear, then the rest of the stock.
    addFlasks(state.healthFlasks, kFirstFlasks, coins, out);
    // Gear outranks the stock: with 1700 coins and nothing owned, the Axe leaves 200, the Coconaut
    // Hat then leaves 50, and no flask follows.
    addGear(state, coins, out);
    // Flasks planned in the first step count as owned here, so both steps together stay within
    // kFlaskStock.
    addFlasks(state.healthFlasks + countOf(out, kStockedFlask), kFlaskStock, coins, out);
    return out;
}

}  // namespace autoplay
