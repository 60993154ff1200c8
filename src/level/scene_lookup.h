// The level's controllers find their scene content by path and play its sounds through these;
// a missing object, component or source reads as nothing and plays nothing.
#pragma once

#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

// The component T on the object at `path` in the running world, or nullptr.
template <class T>
T* componentAt(std::string_view path) {
    platform::Object* o = platform::find(path);
    return o ? o->get<T>() : nullptr;
}

// The component T on the object at `path` below `parent`, or nullptr.
template <class T>
T* componentBelow(const platform::Object* parent, std::string_view path) {
    platform::Object* o = parent ? parent->find(path) : nullptr;
    return o ? o->get<T>() : nullptr;
}

inline void play(const platform::Ref<platform::AudioSource>& source) {
    if (source) source->play();
}
