// OpenGL ES 3.0 (desktop Mesa, and WebGL 2 in the browser build). Only this folder and the
// window include it.
#pragma once

#include <GLES3/gl3.h>
