// Animator: named flags choose which clip poses an object (a rig, a screen).
//
// Scene fields: "states" (an ordered list of {"flag", "clip", "loop"}), "default" ({"clip",
// "loop"}: played when no state's flag is true), "crossfade" (seconds, default 0.15),
// "unscaled" (advance with real time), "enabled". A "clip" is a clip resource path or an inline
// clip; "loop" defaults to the clip's own. Each frame the first state whose flag is true plays,
// else the default; when the choice changes the pose crossfades from where it is to the new
// clip. Switched off (setEnabled(false)), it does nothing, so the pose holds where it is.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/clip_player.h"
#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace platform {

struct AnimatorFlag {
    std::string name;
    bool value = false;
};

struct AnimatorState {
    std::string flag;  // empty for the default state
    std::shared_ptr<const AnimationClip> clip;
    bool loop = false;
    std::size_t flagIndex = 0;
};

class Animator : public ComponentOf<Animator> {
public:
    static constexpr const char* kTypeName = "Animator";
    static void describe(TypeBuilder<Animator>& t);

    Animator() = default;
    // A copy has the same states with every flag false, and has not entered a state yet.
    Animator(const Animator& other);

    // Sets a flag; a flag that no state names is kept too. An unknown flag reads false.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // Every flag set or named by a state, in the order first seen.
    const std::vector<AnimatorFlag>& flags() const { return flags_; }

    // The state list; the default state, when there is one, is `defaultState()`.
    void addState(std::string flag, std::shared_ptr<const AnimationClip> clip, bool loop);
    void setDefaultState(std::shared_ptr<const AnimationClip> clip, bool loop);
    // Name of the clip of the state being played, or "" before the first frame.
    std::string_view currentClip() const {
        return player_.clip() ? std::string_view(player_.clip()->name) : "";
    }

    float crossfade = 0.15f;
    bool unscaled = false;

    // Joins the world's animation system; leaves it when destroyed.
    void onCreate() override;
    void onDestroy() override;

    // Called by the AnimationSystem with the scaled (or, when unscaled, the real) frame time.
    void advance(float dt);

private:
    static constexpr int kNoState = -1;
    int chooseState() const;
    const AnimatorState* state(int index) const;
    std::size_t flagIndex(std::string_view name);

    std::vector<AnimatorFlag> flags_;
    std::vector<AnimatorState> states_;
    AnimatorState default_;
    bool hasDefault_ = false;
    int current_ = kNoState;  // index into states_, or states_.size() for the default
    ClipPlayer player_;
};

}  // namespace platform
