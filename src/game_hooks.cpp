/*
 * Gathers the game's entry points into one GameHooks value, which the engine's program calls
 * through. The hooks register the component types, pass on the language option and add the state
 * sections; entering a level scene and autoplay go straight to functions defined elsewhere. The
 * state functions read static fields of Game, Loader and Lang, so they describe the one game in
 * the process.
 */
#include "game_hooks.h"

#include "autoplay/autoplay.h"
#include "catalogue/register.h"
#include "hub/register.h"
#include "lang/lang.h"
#include "lang/register.h"
#include "level/driver_state.h"
#include "level/register.h"
#include "platform/app/driver.h"
#include "progress/game.h"
#include "progress/register.h"
#include "shell/ad_state.h"
#include "shell/level_entry.h"
#include "shell/loader.h"
#include "shell/register.h"

namespace {

// A new component type belongs in its own module's register function; a new module needs a line
// here. HeadlessGame runs this through the hooks once per process.
void registerGameComponents(platform::Registry& registry) {
    registerCatalogueComponents(registry);
    registerProgressComponents(registry);
    registerLevelComponents(registry);
    registerLangComponents(registry);
    registerShellComponents(registry);
    registerHubComponents(registry);
}

// The device language: --lang stands in for it.
void configure(const platform::Options& options) {
    Lang::setDeviceLanguage(options.lang);
}

platform::Json loaderState() {
    // Gives only the number of actions, not what they are.
    return platform::Json{{"currentLevel", Loader::currentLevel}, {"actions", Loader::actions.size()}};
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
    g["levelCoins"] = Game::levelCoins;
    g["levelExp"] = Game::levelExp;
    g["levelCoinsTmp"] = Game::levelCoinsTmp;
    g["levelExpTmp"] = Game::levelExpTmp;
    g["levelTime"] = Game::levelTime;
    g["levelPlaying"] = Game::levelPlaying;
    g["isLevelCountersAnim"] = Game::isLevelCountersAnim;
    platform::Json stuffs = platform::Json::object();
    // Goes through the ten slot types rather than the map, so each slot is reported even when it
    // has no entry, then as "empty". find is used because operator[] would insert an entry while
    // merely reading.
    for (const std::string& type : BearStuff::types) {
        auto it = Game::stuffs.find(type);
        stuffs[type] = it == Game::stuffs.end() ? BearStuff::defStuff.name : it->second.name;
    }
    g["stuffs"] = stuffs;
    // Starting from object() makes an empty count map come out as {} rather than null.
    platform::Json items = platform::Json::object();
    for (const auto& [name, count] : Game::itemsCount) items[name] = count;
    g["itemsCount"] = items;
    return g;
}

void addDriverState(platform::Driver& driver) {
    // The functions themselves are handed over, not their results, so nothing is read from the
    // game at this point.
    driver.addStateSection("game", gameState);
    driver.addStateSection("player", playerDriverState);
    driver.addStateSection("loader", loaderState);
    driver.addStateSection("lang", [] { return platform::Json(std::string(languageCode(Lang::curLang))); });
    driver.addStateSection("ad", adDriverState);
}

}  // namespace

platform::GameHooks gameHooks() {
    platform::GameHooks hooks;
    hooks.registerComponents = registerGameComponents;
    hooks.addDriverState = addDriverState;
    hooks.configure = configure;
    hooks.enterScene = enterLevelScene;
    hooks.autoplay = autoplay::run;
    return hooks;
}
