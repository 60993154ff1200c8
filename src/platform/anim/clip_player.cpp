// Clip time, bindings and crossfade.
#include "platform/anim/clip_player.h"

#include <cmath>

#include "platform/core/world.h"

namespace platform {

namespace {
// Float frame times that add up to a clip's length may fall short of it by rounding; within this
// many seconds the end counts as reached, so a clip of length L ends on the frame where L elapses.
constexpr double kEndTolerance = 1e-5;

unsigned long versionOf(const Object& root) {
    return root.world() ? root.world()->structureVersion() : 0;
}
}  // namespace

void ClipPlayer::bind(Object& root) {
    for (std::size_t i = 0; i < clip_->tracks.size(); ++i) {
        const AnimTrack& track = clip_->tracks[i];
        Object* target = root.find(track.path);
        bindings_[i].target = target ? track.property->bind(*target) : nullptr;
    }
    boundVersion_ = versionOf(root);
}

void ClipPlayer::start(const AnimationClip* clip, bool loop, Object& root, float fade) {
    clip_ = clip;
    loop_ = loop;
    finished_ = false;
    time_ = 0;
    fade_ = fade;
    fadeTime_ = 0;
    if (!clip) return;
    bindings_.resize(clip->tracks.size());
    bind(root);
    if (fade <= 0) return;
    for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
        Binding& b = bindings_[i];
        if (b.target) clip->tracks[i].property->get(b.target, b.from);
    }
}

void ClipPlayer::advance(float dt, Object& root) {
    // An ended clip writes no more, unless a crossfade towards its last frame is still running.
    bool fading = fade_ > 0 && fadeTime_ < fade_;
    if (!clip_ || (finished_ && !fading)) return;
    if (versionOf(root) != boundVersion_ || versionOf(root) == 0) bind(root);
    fadeTime_ += dt;
    double length = clip_->length;
    if (!finished_) {
        time_ += dt;
        if (loop_ && length > 0 && time_ >= length)
            time_ = std::fmod(time_, length);
        else if (!loop_ && time_ >= length - kEndTolerance)
            finished_ = true;
    }
    double at = finished_ ? length : time_;
    float w = fade_ > 0 ? std::min(1.0f, fadeTime_ / fade_) : 1.0f;
    for (std::size_t i = 0; i < clip_->tracks.size(); ++i) {
        Binding& b = bindings_[i];
        if (!b.target) continue;
        const AnimTrack& track = clip_->tracks[i];
        AnimValue pose = track.sample(static_cast<float>(at));
        if (w < 1) pose = blendPose(track.property->kind, b.from, pose, w);
        track.property->set(b.target, pose);
    }
}

}  // namespace platform
