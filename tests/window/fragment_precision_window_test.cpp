// A fragment stage that asks for half precision is compiled at full precision on a renderer that
// draws on the processor, where half precision only costs conversions around each operation.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/gl/framebuffer.h"
#include "platform/render/gl/shader.h"
#include "platform/render/gl/software_renderer.h"
#include "support/game_window.h"

namespace {

using namespace platform;
using FragmentPrecisionInAWindow = testing_support::GameWindowTest;

const char* kFullScreen = R"(#version 300 es
void main() {
    vec2 p = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Red where the texel's step of 1/4096 above one is read: half precision keeps 11 bits of it and
// rounds the step away.
const char* kStepAboveOne = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexel;
out vec4 fragColor;
void main() { fragColor = vec4((texture(uTexel, vec2(0.5)).r - 1.0) * 4096.0, 0.0, 0.0, 1.0); }
)";

TEST_F(FragmentPrecisionInAWindow, HalfPrecisionIsFullOnASoftwareRenderer) {
    gl::Shader shader;
    std::string error;
    ASSERT_TRUE(shader.build(kFullScreen, kStepAboveOne, error)) << error;
    gl::Framebuffer target;
    ASSERT_TRUE(target.ensure(4, 4));
    glBindFramebuffer(GL_FRAMEBUFFER, target.id());
    glViewport(0, 0, 4, 4);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    const float texel = 1.0f + 1.0f / 4096;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, 1, 1, 0, GL_RED, GL_FLOAT, &texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    shader.use();
    glUniform1i(shader.uniform("uTexel"), 0);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    unsigned char pixel[4] = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDeleteTextures(1, &texture);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (gl::drawsOnTheProcessor()) {
        EXPECT_EQ(pixel[0], 255) << "the step above one was rounded away";
    }
}

}  // namespace
