// Which renderers the frame is sent to in parts: those that draw on the processor, by the names
// their drivers give.
#include "platform/render/gl/software_renderer.h"

#include <gtest/gtest.h>

namespace {

TEST(SoftwareRenderer, IsToldByTheRenderersName) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
        {"Mali-G78", false},
        {"Adreno (TM) 650", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"WebKit WebGL", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::gl::isSoftwareRenderer(c.name), c.software) << c.name;
}

}  // namespace
