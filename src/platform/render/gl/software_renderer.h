// Whether GL draws on the processor (Mesa's llvmpipe and softpipe, SwiftShader) rather than on a
// GPU. Such a renderer does nothing with the draws it is sent until they are flushed, and then
// splits the work over its threads, so sending a frame in parts lets it draw the first while the
// later ones are still being prepared; a GPU's driver already overlaps the two, and a tiled
// phone GPU would pay for a flush in the middle of a frame.
#pragma once

#include <string_view>

namespace platform::gl {

// By the name GL gives for its renderer.
bool isSoftwareRenderer(std::string_view rendererName);
// For the current context.
bool drawsOnTheProcessor();

}  // namespace platform::gl
