// The equipment catalogue: the value record of a piece or flask, the ten slot types, the empty
// piece, and the lookups from a slot type or a name to catalogue records.
//
// Records are values: maps and lists hold copies, and getStuff returns a copy, so nothing a caller
// does to a record reaches the catalogue. The tables are inline variables, so any file that
// includes this header may use them from its own static initialisers; they never change afterwards.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class Object;
}

struct BearStuff;

// One catalogue group's pieces, in catalogue order.
using StuffList = std::vector<BearStuff>;
// Groups in the order they were added; looked up by a short linear search.
using StuffCatalogue = std::vector<std::pair<std::string, StuffList>>;

struct BearStuff {
    std::string name;     // unique; the key under which a piece is stored, bought and counted
    std::string guiName;  // English display name; empty for the empty piece
    int price = 0;
    int mana = 0;
    int health = 0;
    int shield = 0;
    int damage = 0;
    int damageMin = 0;
    int damageMax = 0;

    // The ten slot types: six equipment slots, then four flask slots sharing the group "item".
    static const std::array<std::string, 10> types;
    // The empty piece that an empty slot holds a copy of.
    static const BearStuff defStuff;
    // Group name → that group's pieces.
    static const StuffCatalogue list;

    // True for the flask slots "item1".."item4" and the group "item" itself.
    static bool isItem(std::string_view type);
    // The group list of a slot type (flask slots share "item"). A text that names no group gets
    // an empty list, so a lookup in it yields the empty piece.
    static const StuffList& getList(std::string_view type);
    // A copy of the first piece named exactly `name`, or of the empty piece.
    static BearStuff getStuff(const StuffList& list, std::string_view name);

    // --- Dressing the bear's model (bear_dressing.cpp) ---
    // The icon resource path of piece `name` in slot `type`; with checkEmpty, the slot's default
    // icon while the slot holds nothing (`type` is then one of the ten slot types). Built with the
    // progress (progress/stuff_icon.cpp), whose worn pieces it reads.
    static std::string getIconPath(std::string_view type, std::string_view name, bool checkEmpty);
    // The object below `bear` that carries the slot's model, or nullptr for a slot not shown.
    static platform::Object* getParent(std::string_view type, platform::Object& bear);
    // Destroys the slot's attached model below `parent`, when there is one.
    static void takeoff(std::string_view type, platform::Object& parent);
    // Names, attaches and poses a freshly cloned piece model.
    static void initObj(std::string_view type, platform::Object& obj, platform::Object& parent);
    // Shows `stuff` in slot `type` on `bear`, or removes the slot's model for the empty piece.
    // Rings are never shown; flask slots only with useItems ("item": a flask in the right paw).
    static void equip(std::string_view type, const BearStuff& stuff, platform::Object& bear, bool useItems);

private:
    // The catalogue rows, built once for `list`.
    static StuffCatalogue makeCatalogue();
};

inline const std::array<std::string, 10> BearStuff::types = {"head",   "body",  "foot",  "ring",  "shield",
                                                             "weapon", "item1", "item2", "item3", "item4"};
inline const BearStuff BearStuff::defStuff{"empty", "", 0, 0, 0, 0, 0, 0, 0};
inline const StuffCatalogue BearStuff::list = BearStuff::makeCatalogue();
