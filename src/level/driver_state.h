// What the automation driver shows of the level's actors: the bear's state (every number and
// flag, the skills' cool-downs, the fight's enemies by path, the path points left and where the
// bear stands) and an enemy's state.
#pragma once

#include "platform/content/fields.h"

class Enemy;

platform::Json playerDriverState();
platform::Json enemyDriverState(const Enemy& enemy);
