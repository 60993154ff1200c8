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
    return 6 * (piece.damageMin + piece.damageMax) + 4 * piece.damage + 2 * piece.shield + piece.health +
           piece.mana / 2;
}

std::vector<ShoppingItem> nextPurchases(const ShopState& state) {
    std::vector<ShoppingItem> out;
    int coins = state.coins;
    // A bare paw takes twice the turns: until a weapon is worn, the coins are saved for one.
    const StuffList& weapons = BearStuff::getList("weapon");
    if (wornIn(state, "weapon") == BearStuff::defStuff.name && !weapons.empty() &&
        coins < weapons.front().price && !owns(state, weapons.front().name))
        return out;
    for (const std::string& type : kSlotOrder) {
        const StuffList& list = BearStuff::getList(type);
        const int wornValue = pieceValue(BearStuff::getStuff(list, wornIn(state, type)));
        int best = -1, bestValue = wornValue;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const BearStuff& piece = list[i];
            const bool reachable = owns(state, piece.name) || piece.price <= coins;
            if (reachable && pieceValue(piece) > bestValue) {
                best = static_cast<int>(i);
                bestValue = pieceValue(piece);
            }
        }
        if (best < 0) continue;
        const BearStuff& piece = list[static_cast<std::size_t>(best)];
        const bool buy = !owns(state, piece.name);
        if (buy) coins -= piece.price;
        out.push_back({type, piece, best, buy});
    }
    const StuffList& flasks = BearStuff::getList("item1");
    for (std::size_t i = 0; i < flasks.size(); ++i) {
        if (flasks[i].name != kStockedFlask) continue;
        for (int n = state.healthFlasks; n < kFlaskStock && flasks[i].price <= coins; ++n) {
            coins -= flasks[i].price;
            out.push_back({"item1", flasks[i], static_cast<int>(i), true});
        }
    }
    return out;
}

}  // namespace autoplay
