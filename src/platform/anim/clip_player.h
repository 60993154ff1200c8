// Plays one clip on an object: the clip time, the track bindings and an optional crossfade.
//
// Shared by Animation and Animator. Bindings (the object and component each track writes) are
// looked up when a clip starts and again whenever the world's tree has changed shape, so a
// binding never outlives what it points at. Buffers are sized once (reserve), so playing
// allocates nothing in steady state.
#pragma once

#include <vector>

#include "platform/anim/clip.h"

namespace platform {

class ClipPlayer {
public:
    // Room for clips of up to `tracks` tracks.
    void reserve(std::size_t tracks) { bindings_.reserve(tracks); }

    // Starts `clip` at time 0 on `root`. With fade > 0 the pose moves from the current values of
    // the clip's properties to the clip's over `fade` seconds.
    void start(const AnimationClip* clip, bool loop, Object& root, float fade);
    // Advances by dt seconds and writes the pose. A clip played once ends when its length has
    // elapsed: it writes its last frame and reports finished.
    void advance(float dt, Object& root);
    void clear() { clip_ = nullptr; }

    const AnimationClip* clip() const { return clip_; }
    bool finished() const { return finished_; }
    bool playing() const { return clip_ && !finished_; }

private:
    struct Binding {
        void* target = nullptr;  // what the track's property acts on, or nullptr
        AnimValue from;          // the pose when the clip started, for the crossfade
    };
    void bind(Object& root);

    const AnimationClip* clip_ = nullptr;
    bool loop_ = false;
    bool finished_ = false;
    double time_ = 0;  // double: frame times summed over a long loop stay exact enough
    float fade_ = 0;
    float fadeTime_ = 0;
    unsigned long boundVersion_ = 0;
    std::vector<Binding> bindings_;
};

}  // namespace platform
