#include "level/register.h"

#include "level/map_info.h"
#include "level/map_path.h"

void registerLevelComponents(platform::Registry& registry) {
    registry.add<MapInfo>();
    registry.add<MapPath>();
}
