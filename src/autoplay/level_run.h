// The bot in a level: on each of the bear's turns it targets the weakest enemy by touching it, then
// drinks a health flask when health runs low, uses a skill when one is ready and the mana allows
// (lightning, then cold, then fire), and hits otherwise. Then it leaves by the end screen.
#pragma once

#include "autoplay/hand.h"

namespace autoplay {

struct LevelOutcome {
    bool ended = false;  // false: the level did not end within its time, or a button did not take
    bool won = false;
    int stars = 0;
    double time = 0;  // seconds on the level's clock
    int coins = 0, exp = 0;
    double healthLeft = 0;  // share of the bear's health at the end
    int actions = 0;        // presses on the fight panel
};

// Plays the running level to its end; the bear's health share is read at the end.
LevelOutcome playLevel(Hand& hand);
// From the end screen back to the hub; false when the button does not take.
bool leaveLevel(Hand& hand);

}  // namespace autoplay
