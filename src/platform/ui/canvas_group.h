// CanvasGroup: fades a subtree and decides whether the pointer can reach it.
//
// The alpha multiplies down the subtree (nested groups multiply). With blocksInput false the
// subtree is invisible to the pointer: a click there goes to whatever lies under it.
// Scene fields: "alpha", "blocksInput".
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace platform {

class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    static constexpr const char* kTypeName = "CanvasGroup";
    static void describe(TypeBuilder<CanvasGroup>& t) {
        t.field("alpha", &CanvasGroup::alpha);
        t.field("blocksInput", &CanvasGroup::blocksInput);
    }

    float alpha = 1;
    bool blocksInput = true;
};

}  // namespace platform
