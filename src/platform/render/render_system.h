// The world's drawn things: each joins at its creation and leaves at its destruction, as colliders
// and audio sources do, so a frame's drawing visits them without walking the whole tree.
#pragma once

#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/core/world.h"

namespace platform {

class BlobShadow;
class Environment;
class Light;
class MeshRenderer;
class SkinnedMesh;
class SpriteRenderer;

class RenderSystem : public System {
public:
    // The members of one kind, in the order they joined (file order within a scene, scenes in
    // load order, clones after their originals).
    template <class T>
    const std::vector<T*>& members() const {
        return std::get<std::vector<T*>>(members_);
    }
    template <class T>
    void join(T& member) {
        std::get<std::vector<T*>>(members_).push_back(&member);
    }
    template <class T>
    void leave(T& member) {
        auto& list = std::get<std::vector<T*>>(members_);
        list.erase(std::remove(list.begin(), list.end(), &member), list.end());
    }

private:
    std::tuple<std::vector<MeshRenderer*>, std::vector<SkinnedMesh*>, std::vector<Light*>,
               std::vector<Environment*>, std::vector<SpriteRenderer*>, std::vector<BlobShadow*>>
        members_;
};

// A drawn component's creation and destruction steps: it joins or leaves its world's system.
template <class T>
void joinRenderSystem(T& member) {
    if (auto* system = member.world().template system<RenderSystem>()) system->join(member);
}
template <class T>
void leaveRenderSystem(T& member) {
    if (auto* system = member.world().template system<RenderSystem>()) system->leave(member);
}

}  // namespace platform
