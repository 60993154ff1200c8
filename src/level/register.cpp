/*
 * Adds the level's component types to the registry it is given, one add call for each type, then
 * passes the same registry to registerLevelContentChecks, so that a single call covers both.
 */
#include "level/register.h"

#include "level/damage_canvas.h"
#include "level/enemy.h"
#include "level/fight_panel.h"
#include "level/flow_buttons.h"
#include "level/level_content_check.h"
#include "level/map_info.h"
#include "level/map_path.h"
#include "level/player.h"

void registerLevelComponents(platform::Registry& registry) {
    registry.add<MapInfo>();
    registry.add<MapPath>();
    registry.add<Player>();
    registry.add<Enemy>();
    registry.add<FightPanel>();
    registry.add<DamageCanvas>();
    registry.add<BtnContinue>();
    registry.add<BtnEndGame>();
    registry.add<BtnExit>();
    registry.add<BtnPause>();
    registry.add<BtnReload>();
    registerLevelContentChecks(registry);
}
