// The icon of a piece: a catalogue operation that, for an empty slot, reads what the progress
// says is worn, so it is built with the progress (which uses the catalogue, not the other way).
#include "catalogue/bear_stuff.h"
#include "progress/game.h"

std::string BearStuff::getIconPath(std::string_view type, std::string_view name, bool checkEmpty) {
    const std::string group = isItem(type) ? std::string("item") : std::string(type);
    if (checkEmpty) {
        auto it = Game::stuffs.find(type);
        if (it == Game::stuffs.end() || it->second.name == defStuff.name)
            return "BearStuffs/defIcons/" + group;
    }
    return "BearStuff/" + group + "/Icons/" + std::string(name);
}
