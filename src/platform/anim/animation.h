// Animation: a list of named clips on an object, one of which plays at a time.
//
// Scene fields: "clips" (a list of clip resource paths or inline clips), "autoPlay" (name of a
// clip played at creation; "" for none), "unscaled" (advance with real time, so it runs while the
// time scale is 0), "enabled". play() restarts a clip from 0; a clip that plays once holds its
// last frame when it ends and then reports not playing. The AnimationSystem advances it each frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/clip_player.h"
#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace platform {

class Animation : public ComponentOf<Animation> {
public:
    static constexpr const char* kTypeName = "Animation";
    static void describe(TypeBuilder<Animation>& t);

    Animation() = default;
    // A copy has the same clips and settings but plays nothing until told (or autoPlay).
    Animation(const Animation& other);

    // Restarts the named clip from time 0; false (and nothing changes) when there is no such clip.
    bool play(std::string_view name);
    // Stops where it is: the pose stays as the last frame left it.
    void stop() { player_.clear(); }
    bool isPlaying() const { return player_.playing(); }
    bool isPlaying(std::string_view name) const { return isPlaying() && player_.clip()->name == name; }
    // The name of the playing clip, or "" when none plays.
    std::string_view playingName() const { return isPlaying() ? std::string_view(player_.clip()->name) : ""; }

    const AnimationClip* clip(std::string_view name) const;
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return clips_; }
    void addClip(std::shared_ptr<const AnimationClip> clip);

    std::string autoPlay;
    bool unscaled = false;

    // Joins the world's animation system (and starts autoPlay); leaves it when destroyed.
    void onCreate() override;
    void onDestroy() override;
    // Called by the AnimationSystem with the scaled (or, when unscaled, the real) frame time.
    void advance(float dt) { player_.advance(dt, object()); }

private:
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    ClipPlayer player_;
};

}  // namespace platform
