// VerticalStack: the container's children stand one below the other from its top edge.
//
// Each frame the layout sets the vertical anchored position of every active child that has a
// RectLayout (in child order, skipping children about to be destroyed), so a child added
// anywhere takes its place in the stack; horizontal positions are left as they are.
// Scene fields: "spacing" (between children), "paddingTop" (above the first), canvas units.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace platform {

class VerticalStack : public ComponentOf<VerticalStack> {
public:
    static constexpr const char* kTypeName = "VerticalStack";
    static void describe(TypeBuilder<VerticalStack>& t) {
        t.field("spacing", &VerticalStack::spacing);
        t.field("paddingTop", &VerticalStack::paddingTop);
    }

    float spacing = 0;
    float paddingTop = 0;
};

}  // namespace platform
