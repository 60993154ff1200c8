// Animation: clip lookup, play and stop.
#include "platform/anim/animation.h"

#include <iostream>
#include <set>

#include "platform/anim/animation_system.h"
#include "platform/core/object.h"

namespace platform {

namespace {
// A clip asked for by code but missing from the content: said once per name, then ignored.
void reportMissingClip(const Object& object, std::string_view name) {
    // The set lasts as long as the process and is keyed by clip name alone, so a second object
    // lacking the same clip adds no message. std::less<> lets count() compare the string_view
    // without building a string.
    static std::set<std::string, std::less<>> told;
    if (told.count(name)) return;
    told.emplace(name);
    std::cerr << "ironpaw: no animation clip \"" << name << "\" on \"" << object.path() << "\"\n";
}
}  // namespace

void Animation::describe(TypeBuilder<Animation>& t) {
    t.custom(
        "clips",
        [](Animation& a, const Json& j, LoadContext& ctx) {
            if (!j.is_array()) throw ContentError("expected a list of clips");
            // Reading the field replaces the list instead of adding to it.
            a.clips_.clear();
            for (const auto& c : j) a.addClip(readClipRef(c, ctx));
        },
        [](const Animation& a) {
            Json list = Json::array();
            for (const auto& c : a.clips_) list.push_back(writeClipRef(*c));
            return list;
        });
    t.field("autoPlay", &Animation::autoPlay);
    t.field("unscaled", &Animation::unscaled);
}

// player_ is not copied, so the copy starts with no clip, and room for its bindings has to be
// reserved again from the shared clips.
Animation::Animation(const Animation& other)
    : ComponentOf<Animation>(other),
      autoPlay(other.autoPlay),
      unscaled(other.unscaled),
      clips_(other.clips_) {
    for (const auto& c : clips_) player_.reserve(c->tracks.size());
}

void Animation::addClip(std::shared_ptr<const AnimationClip> clip) {
    player_.reserve(clip->tracks.size());
    clips_.push_back(std::move(clip));
}

// When two clips share a name, the one added first wins.
const AnimationClip* Animation::clip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name == name) return c.get();
    return nullptr;
}

bool Animation::play(std::string_view name) {
    const AnimationClip* c = clip(name);
    if (!c) {
        reportMissingClip(object(), name);
        return false;
    }
    // The clip's own loop setting applies, and a fade of 0 means no blend from the present pose.
    player_.start(c, c->loop, object(), 0);
    return true;
}

void Animation::onCreate() {
    if (auto* system = world().system<AnimationSystem>()) system->add(this);
    // A name that is not in the list is only reported, so creation carries on.
    if (!autoPlay.empty()) play(autoPlay);
}

void Animation::onDestroy() {
    if (auto* system = world().system<AnimationSystem>()) system->remove(this);
}

}  // namespace platform
