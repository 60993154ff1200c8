// Owning, wearing and drinking: pieces are bought once, flasks are counted, and a flask slot
// empties itself when its last flask is drunk.
#include "platform/store/settings_store.h"
#include "progress/game.h"
#include "progress/store_keys.h"

// The caller offers the purchase only when the coins suffice; nothing is checked here.
void Game::stuffBuy(const std::string& type, const BearStuff& stuff) {
    auto& store = platform::settingsStore();
    coins -= stuff.price;
    store.setInt(progress_keys::kCoins, coins);
    if (BearStuff::isItem(type)) {
        // Flasks get no bought mark: each purchase adds one and is paid again.
        const int count = ++itemsCount[stuff.name];
        store.setInt(progress_keys::itemsCount(stuff.name), count);
    } else {
        store.setInt(progress_keys::bought(stuff.name), 1);
    }
}

bool Game::stuffIsBought(const BearStuff& stuff) {
    return platform::settingsStore().getInt(progress_keys::bought(stuff.name), 0) == 1;
}

void Game::stuffEquip(const std::string& type, const BearStuff& stuff) {
    platform::settingsStore().setString(progress_keys::equipped(type), stuff.name);
    stuffs[type] = stuff;
}

bool Game::stuffIsEquipped(std::string_view type, const BearStuff& stuff) {
    return worn(type).name == stuff.name;
}

// True when a slot other than `type` holds a piece of that name; with an empty `type` no slot
// is skipped.
bool Game::itemIsEquipped(std::string_view type, const BearStuff& stuff) {
    for (const auto& t : BearStuff::types) {
        if (t == type) continue;
        if (worn(t).name == stuff.name) return true;
    }
    return false;
}

void Game::useItem(const std::string& type) {
    const BearStuff drunk = worn(type);
    if (!itemIsEquipped("", drunk)) return;
    // A slot whose piece has no flask count (the empty piece) has nothing to drink.
    const auto it = itemsCount.find(drunk.name);
    if (it == itemsCount.end() || it->second < 1) return;
    it->second -= 1;
    platform::settingsStore().setInt(progress_keys::itemsCount(drunk.name), it->second);
    if (it->second > 0) return;
    // The last one: the slot falls back to the empty piece. Another slot naming the same flask
    // keeps its name with a count of 0 and is left alone.
    stuffEquip(type, BearStuff::defStuff);
}
