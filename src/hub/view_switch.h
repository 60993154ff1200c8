// The hub's views switch by clips on their animation players and by showing and hiding canvas
// groups: shown is opaque and catching clicks, hidden is clear and letting them through.
#pragma once

#include "hub/hub.h"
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

// A switch between the main view and a menu: the clips of the bear, the statistics panel, the
// slot buttons and the menu itself; the menu's back button shows when it opens, the exit button
// when it closes.
struct ViewSwitch {
    const char* bear;
    const char* stats;
    const char* stuff;
    const char* menu;
};

inline void switchView(const ViewSwitch& clips, const platform::Ref<platform::Animation>& menu,
                       platform::CanvasGroup* menuBack, bool opening) {
    playClip(Hub::bearAnim, clips.bear);
    playClip(Hub::statsAnim, clips.stats);
    playClip(Hub::stuffAnim, clips.stuff);
    playClip(menu, clips.menu);
    showGroup(menuBack, opening);
    showGroup(Hub::exitBtn.get(), !opening);
}

}  // namespace hub
