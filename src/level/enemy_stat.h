// The seven enemy kinds and their base statistics: health, shield, the range of their hits and
// the coins and experience a kill pays. Constant data, the same at every level.
#pragma once

#include <array>
#include <cstdint>

enum class EnemyType : std::int32_t { Farmer = 0, Ricar = 1, Wolf = 2, Wolf2 = 3, Wolf3 = 4, Wolf4 = 5, WinterMan = 6 };

struct EnemyStat {
    int health = 0;     // starting and maximum health
    int shield = 0;     // starting and maximum shield; 0: the kind has none
    int damageMax = 0;  // a hit is drawn from damageMin inclusive to damageMax exclusive
    int damageMin = 0;
    int coins = 0;  // paid for a kill
    int exp = 0;

    // The table, indexed by kind: a copy of a row is what every reader takes.
    static const std::array<EnemyStat, 7> list;
    static EnemyStat of(EnemyType type) { return list[static_cast<std::size_t>(type)]; }
};

inline const std::array<EnemyStat, 7> EnemyStat::list = {{
    {8, 0, 5, 3, 10, 5},     // Farmer
    {8, 4, 6, 4, 15, 8},     // Ricar
    {12, 4, 7, 5, 20, 12},   // Wolf
    {15, 5, 7, 5, 30, 15},   // Wolf2
    {12, 4, 8, 6, 40, 20},   // Wolf3
    {20, 10, 8, 6, 50, 25},  // Wolf4
    {14, 8, 8, 5, 20, 15},   // WinterMan
}};
