// Animator: flags, state choice and crossfades.
#include "platform/anim/animator.h"

#include "platform/anim/animation_system.h"

namespace platform {

namespace {
// One state as read from the scene, before it has a flag index; for the default state the flag
// stays empty.
struct StateSpec {
    std::string flag;
    std::shared_ptr<const AnimationClip> clip;
    bool loop = false;
};

// Reads one state and throws ContentError on any key it does not know, so a misspelt key is not
// dropped silently. With needsFlag false, a "flag" key ends in that same error, since no flag
// chooses the default state.
StateSpec readState(const Json& j, LoadContext& ctx, bool needsFlag) {
    if (!j.is_object())
        throw ContentError(needsFlag ? "a state is {\"flag\", \"clip\", \"loop\"}"
                                     : "the default state is {\"clip\", \"loop\"}");
    StateSpec s;
    std::string why;
    bool hasLoop = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "flag" && needsFlag) {
            if (!readValue(*it, s.flag, why) || s.flag.empty())
                throw ContentError("a state's \"flag\" must be a non-empty text");
        } else if (it.key() == "clip") {
            s.clip = readClipRef(*it, ctx);
        } else if (it.key() == "loop") {
            if (!readValue(*it, s.loop, why)) throw ContentError("a state's \"loop\": " + why);
            hasLoop = true;
        } else {
            throw ContentError("a state has no key \"" + it.key() + "\"");
        }
    }
    if (needsFlag && s.flag.empty()) throw ContentError("a state needs a \"flag\"");
    if (!s.clip) throw ContentError("a state needs a \"clip\"");
    // Settled after the loop because "loop" may come before "clip". hasLoop tells a written false
    // from an absent key: a looping clip given "loop": false plays once.
    if (!hasLoop) s.loop = s.clip->loop;
    return s;
}
}  // namespace

void Animator::describe(TypeBuilder<Animator>& t) {
    t.custom(
        "states",
        [](Animator& a, const Json& j, LoadContext& ctx) {
            if (!j.is_array()) throw ContentError("expected a list of states");
            // Only the states go. flags_ stays, so flag values already set are kept.
            a.states_.clear();
            for (const auto& e : j) {
                StateSpec s = readState(e, ctx, true);
                a.addState(std::move(s.flag), std::move(s.clip), s.loop);
            }
        },
        [](const Animator& a) {
            Json list = Json::array();
            for (const auto& s : a.states_)
                list.push_back(Json{{"flag", s.flag}, {"clip", writeClipRef(*s.clip)}, {"loop", s.loop}});
            return list;
        });
    t.custom(
        "default",
        [](Animator& a, const Json& j, LoadContext& ctx) {
            StateSpec s = readState(j, ctx, false);
            a.setDefaultState(std::move(s.clip), s.loop);
        },
        [](const Animator& a) {
            // Without a default state the field is written as a null value.
            return a.hasDefault_ ? Json{{"clip", writeClipRef(*a.default_.clip)}, {"loop", a.default_.loop}}
                                 : Json();
        });
    t.field("crossfade", &Animator::crossfade);
    t.field("unscaled", &Animator::unscaled);
}

void Animator::onCreate() {
    if (auto* system = world().system<AnimationSystem>()) system->add(this);
}

void Animator::onDestroy() {
    if (auto* system = world().system<AnimationSystem>()) system->remove(this);
}

// flags_ and states_ are copied together because each state's flagIndex points into flags_.
// current_ and player_ keep their initial values, so the copy enters its first state without a
// fade.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other),
      crossfade(other.crossfade),
      unscaled(other.unscaled),
      flags_(other.flags_),
      states_(other.states_),
      default_(other.default_),
      hasDefault_(other.hasDefault_) {
    for (auto& f : flags_) f.value = false;
    for (const auto& s : states_) player_.reserve(s.clip->tracks.size());
    if (hasDefault_) player_.reserve(default_.clip->tracks.size());
}

// Finds a flag or appends it as false. Flags are only ever added at the end, which keeps the
// indices stored in the states valid.
std::size_t Animator::flagIndex(std::string_view name) {
    for (std::size_t i = 0; i < flags_.size(); ++i)
        if (flags_[i].name == name) return i;
    flags_.push_back({std::string(name), false});
    return flags_.size() - 1;
}

void Animator::setBool(std::string_view name, bool value) {
    flags_[flagIndex(name)].value = value;
}

bool Animator::getBool(std::string_view name) const {
    for (const auto& f : flags_)
        if (f.name == name) return f.value;
    return false;
}

void Animator::addState(std::string flag, std::shared_ptr<const AnimationClip> clip, bool loop) {
    player_.reserve(clip->tracks.size());
    // Looked up before the next line moves flag away.
    std::size_t index = flagIndex(flag);
    states_.push_back({std::move(flag), std::move(clip), loop, index});
}

void Animator::setDefaultState(std::shared_ptr<const AnimationClip> clip, bool loop) {
    player_.reserve(clip->tracks.size());
    default_ = {"", std::move(clip), loop, 0};
    hasDefault_ = true;
}

// List order is priority. With two states, both flags true gives 0, only the second gives 1, and
// neither gives 2 (the list's size) for the default, or kNoState when there is no default.
int Animator::chooseState() const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (flags_[states_[i].flagIndex].value) return static_cast<int>(i);
    return hasDefault_ ? static_cast<int>(states_.size()) : kNoState;
}

// Reverses the numbering of chooseState(). The pointer leads into states_ or default_, so adding a
// state may invalidate it.
const AnimatorState* Animator::state(int index) const {
    if (index == kNoState) return nullptr;
    return static_cast<std::size_t>(index) < states_.size() ? &states_[static_cast<std::size_t>(index)]
                                                            : &default_;
}

void Animator::advance(float dt) {
    int chosen = chooseState();
    if (chosen != current_ && chosen != kNoState) {
        // The first state is entered as it is; later changes blend from the pose on screen.
        float fade = current_ == kNoState ? 0.0f : crossfade;
        const AnimatorState* s = state(chosen);
        // The player gets a raw pointer; the shared_ptr held by the state keeps the clip alive.
        player_.start(s->clip.get(), s->loop, object(), fade);
    }
    // When nothing is chosen, current_ keeps the last state and its clip plays on. If that state
    // is chosen next, it counts as no change and is not restarted.
    if (chosen != kNoState) current_ = chosen;
    // Runs in the same frame as a start, so a new clip shows at once: with crossfade 0.15 and dt
    // 0.05 the first blend weight is 1/3.
    player_.advance(dt, object());
}

}  // namespace platform
