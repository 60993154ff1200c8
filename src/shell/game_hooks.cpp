/*
 * Hands the platform two functions: one registers the progress and level components, the other
 * adds the game's section to the driver's state. Building the hooks runs neither of them; the work
 * happens when the platform calls them.
 */
#include "shell/game_hooks.h"

#include "level/register.h"
#include "platform/app/driver.h"
#include "progress/game.h"
#include "progress/register.h"

namespace {

void registerGameComponents(platform::Registry& registry) {
    registerProgressComponents(registry);
    registerLevelComponents(registry);
}

// The "game" section of the driver's state: every numeric and flag field of Game.
platform::Json gameState() {
    platform::Json g = platform::Json::object();
    g["coins"] = Game::coins;
    g["damageMin"] = Game::damageMin;
    g["damageMax"] = Game::damageMax;
    g["health"] = Game::health;
    g["shield"] = Game::shield;
    g["mana"] = Game::mana;
    g["exp"] = Game::exp;
    g["level"] = Game::level;
    g["skillsPoints"] = Game::skillsPoints;
    g["levelsCount"] = Game::levelsCount;
    g["levelPlaying"] = Game::levelPlaying;
    platform::Json stuffs = platform::Json::object();
    // Goes through the slot types rather than the map's entries, so a slot with no entry is still
    // listed, under the empty piece's name.
    for (const std::string& type : BearStuff::types) {
        auto it = Game::stuffs.find(type);
        stuffs[type] = it == Game::stuffs.end() ? BearStuff::defStuff.name : it->second.name;
    }
    g["stuffs"] = stuffs;
    platform::Json items = platform::Json::object();
    // Lists the flasks that have an entry, including one drunk down to 0, since useItem keeps the
    // entry.
    for (const auto& [name, count] : Game::itemsCount) items[name] = count;
    g["itemsCount"] = items;
    return g;
}

// Passes the function itself, so the values are read when the section is built.
void addDriverState(platform::Driver& driver) { driver.addStateSection("game", gameState); }

}  // namespace

platform::GameHooks gameHooks() {
    platform::GameHooks hooks;
    hooks.registerComponents = registerGameComponents;
    hooks.addDriverState = addDriverState;
    return hooks;
}
