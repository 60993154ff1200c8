/*
 * Draws a texture over the window with six vertices whose corners the vertex shader works out from
 * gl_VertexID, so no vertex buffer exists. The constructor builds the shader and vertex array
 * once, and draw sets the state it depends on at each call.
 */
#include "platform/render/gl/window_copy.h"

#include <iostream>
#include <string>

#include "platform/render/gl/shaders.h"

namespace platform::gl {

namespace {

// Two triangles over the window, corners (0, 1, 2) and (2, 1, 3) of the unit square.
const char* kCopyVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    const int kCorners[6] = int[6](0, 1, 2, 2, 1, 3);
    int corner = kCorners[gl_VertexID];
    vUv = vec2(float(corner & 1), float(corner >> 1));
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

}  // namespace

WindowCopy::WindowCopy() {
    std::string error;
    if (!shader_.build(kCopyVertex, shaders::kPictureFragment, error))
        std::cerr << "ironpaw: the window copy shader does not build: " << error << "\n";
    // Holds no attributes; binding it keeps arrays enabled in other vertex arrays out of this
    // draw.
    glGenVertexArrays(1, &vao_);
}

WindowCopy::~WindowCopy() {
    glDeleteVertexArrays(1, &vao_);
}

void WindowCopy::draw(GLuint picture, int width, int height, bool nearest) {
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    shader_.use();
    glUniform1i(shader_.uniform("uPicture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    // Stored in the picture's texture itself, so the choice outlasts this draw. Neither filter
    // reads mipmaps, so one level is enough.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

}  // namespace platform::gl
