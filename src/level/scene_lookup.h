// The level's controllers find their scene content by path and play its sounds through these;
// a missing object, component or source reads as nothing and plays nothing.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/lookup.h"
#include "platform/core/ref.h"

using platform::componentAt;
using platform::componentBelow;
using platform::play;
