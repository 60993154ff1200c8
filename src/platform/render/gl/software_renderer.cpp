/*
 * Recognises a renderer that draws on the processor by searching its lower-cased name for a few
 * known ones.
 */
#include "platform/render/gl/software_renderer.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/render/gl/gl.h"

namespace platform::gl {

bool isSoftwareRenderer(std::string_view rendererName) {
    std::string name(rendererName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

bool drawsOnTheProcessor() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null when no context is current, and the answer is then false.
    return name && isSoftwareRenderer(name);
}

}  // namespace platform::gl
