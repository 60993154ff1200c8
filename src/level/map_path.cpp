/*
 * Records each child marker's world position in child order, handing each marker to the world for
 * destruction once read.
 */
#include "level/map_path.h"

#include "platform/core/world.h"

void MapPath::onCreate() {
    path.clear();
    platform::Object& self = object();
    path.reserve(self.childCount());
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        platform::Object* marker = self.child(i);
        path.push_back(marker->position());
        world().destroy(marker);
    }
}
