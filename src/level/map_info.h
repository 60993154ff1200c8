// MapInfo: a level's gold and silver times and the ambient light it is played in.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"

class MapInfo : public platform::ComponentOf<MapInfo> {
public:
    static constexpr const char* kTypeName = "MapInfo";
    static void describe(platform::TypeBuilder<MapInfo>& t) {
        t.field("goldTime", &MapInfo::goldTime).field("silverTime", &MapInfo::silverTime);
        t.field("ambientLight", &MapInfo::ambientLight);
    }

    float goldTime = 60;    // seconds; a level finished within it earns 3 stars
    float silverTime = 90;  // seconds; within it (and not within goldTime) 2 stars
    platform::Color ambientLight{0.6f, 0.6f, 0.6f, 1};
};
