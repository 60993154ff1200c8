// The rules that level content must keep, checked when a scene is read (at start and by
// check-assets): a level's path has at least two markers, every enemy carries the parts it
// drives, and every child of an enemy group is an enemy.
#pragma once

#include "platform/content/registry.h"

void registerLevelContentChecks(platform::Registry& registry);
