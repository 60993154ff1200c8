// Writes what is in the current framebuffer to a PNG file.
#pragma once

#include <string>

namespace platform::gl {

// Returns an empty string on success, else the reason.
std::string writeFramebufferPng(const std::string& file, int width, int height);

}  // namespace platform::gl
