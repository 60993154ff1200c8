// MapPath: the points the bear runs through, laid out as marker objects under "MapPath".
//
// At creation the markers become world positions, in child order, and the markers go; the first
// is the bear's start point.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"

class MapPath : public platform::ComponentOf<MapPath> {
public:
    static constexpr const char* kTypeName = "MapPath";
    static void describe(platform::TypeBuilder<MapPath>&) {}

    void onCreate() override;

    std::vector<platform::Vec3> path;
};
