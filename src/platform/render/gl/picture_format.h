// The colour format of the pictures the renderer draws into and then lays over the window: the 3D
// scene, its backdrop and the interface layer.
//
// Mesa's llvmpipe copies a picture over the window with plain integer code, about three times
// cheaper than its general shading, but only when the picture is stored blue first (BGRA), as its
// windows are. So on a renderer that draws on the processor the pictures are stored so where GL
// can (GL_EXT_texture_format_BGRA8888); GPUs and the browser take plain RGBA.
#pragma once

#include "platform/render/gl/gl.h"

namespace platform::gl {

// Stores the bound 2D texture `texture` as a picture of `width` × `height`, read texel for texel
// and clamped at its edges, and attaches it as the colour of the bound framebuffer; in RGBA where
// GL cannot draw into a blue-first one. False when the framebuffer is not complete either way.
bool attachPicture(GLuint texture, int width, int height);

}  // namespace platform::gl
