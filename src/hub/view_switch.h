// The hub's views switch by clips on their animation players and by showing and hiding canvas
// groups: shown is opaque and catching clicks, hidden is clear and letting them through.
#pragma once

#include "platform/anim/animation.h"
#include "platform/core/ref.h"
#include "platform/ui/canvas_group.h"

namespace hub {

inline void playClip(const platform::Ref<platform::Animation>& anim, const char* clip) {
    if (anim) anim->play(clip);
}

inline void showGroup(platform::CanvasGroup* group, bool visible) {
    if (!group) return;
    group->alpha = visible ? 1.0f : 0.0f;
    group->blocksInput = visible;
}

}  // namespace hub
