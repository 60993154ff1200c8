/*
 * Paints quads into a texture of the window's size and later blends that texture over the current
 * framebuffer. beginPainting() redirects drawing, cover() marks a grid of cells, and endPainting()
 * restores the old framebuffer and turns the marked cells into triangles for drawOver(). The grid,
 * the texture and the triangles share one size, set in makeTarget(), so a new size means painting
 * again. After a failure failed_ stays set and beginPainting() keeps refusing.
 */
#include "platform/render/gl/ui_layer.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "platform/render/gl/picture_format.h"
#include "platform/render/gl/shaders.h"

namespace platform::gl {

namespace {

// The layer is laid over in squares of this many pixels: small enough that the bare screen
// between panels costs nothing, large enough for a few dozen quads to cover an interface.
constexpr int kCell = 32;

// Positions count y downwards while texture rows and clip space count upwards, so v is flipped
// once and serves for both.
const char* kLayerVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;  // window pixels, y down
uniform vec2 uSize;
out vec2 vUv;
void main() {
    vUv = vec2(aPos.x / uSize.x, 1.0 - aPos.y / uSize.y);
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

}  // namespace

UiLayer::UiLayer() {
    std::string error;
    if (!shader_.build(kLayerVertex, shaders::kPictureFragment, error)) {
        std::cerr << "ironpaw: the interface layer shader does not build: " << error << "\n";
        failed_ = true;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

UiLayer::~UiLayer() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

bool UiLayer::makeTarget(int width, int height) {
    // The texture, framebuffer and grid are kept while the size holds. Otherwise the old names are
    // deleted first, which GL ignores for 0.
    if (framebuffer_ && width == width_ && height == height_) return true;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    width_ = width, height_ = height;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (!attachPicture(texture_, width, height)) {
        std::cerr << "ironpaw: the interface layer cannot be drawn into; the interface is painted "
                     "every frame\n";
        failed_ = true;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
        return false;
    }
    // Rounded up so that a partial cell at the edge counts: 1000 pixels need (1000 + 31) / 32 = 32
    // columns.
    cells_.columns = (width + kCell - 1) / kCell;
    cells_.rows = (height + kCell - 1) / kCell;
    cells_.covered.assign(static_cast<std::size_t>(cells_.columns * cells_.rows), 0);
    return true;
}

bool UiLayer::beginPainting(int width, int height) {
    painted_ = false;
    if (failed_ || width <= 0 || height <= 0) return false;
    // Read before makeTarget(), which binds the layer's own framebuffer.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    if (!makeTarget(width, height)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    std::fill(cells_.covered.begin(), cells_.covered.end(), 0);
    return true;
}

void UiLayer::cover(float x0, float y0, float x1, float y1) {
    auto cell = [](float v, int limit) {
        return std::clamp(static_cast<int>(std::floor(v / kCell)), 0, limit - 1);
    };
    // Quads wholly outside have to leave here, or the clamping in cell() would mark cells along
    // the window's edge for them.
    if (x1 <= 0 || y1 <= 0 || x0 >= static_cast<float>(width_) || y0 >= static_cast<float>(height_)) return;
    // The end cell is included, so a quad from 40 to 64 marks columns 1 and 2; marking too much
    // merely costs some blending.
    const int c0 = cell(x0, cells_.columns), c1 = cell(x1, cells_.columns);
    const int r0 = cell(y0, cells_.rows), r1 = cell(y1, cells_.rows);
    for (int r = r0; r <= r1; ++r)
        std::fill_n(cells_.covered.begin() + r * cells_.columns + c0, c1 - c0 + 1, 1);
}

void UiLayer::endPainting() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    buildRuns();
    painted_ = true;
}

// Joins neighbouring covered cells of a row into one rectangle: columns 2 to 4 become a run from x
// = 64 to 160, six vertices in place of eighteen.
void UiLayer::buildRuns() {
    runs_.clear();
    const auto w = static_cast<float>(width_), h = static_cast<float>(height_);
    for (int r = 0; r < cells_.rows; ++r) {
        const unsigned char* row = cells_.covered.data() + r * cells_.columns;
        for (int c = 0; c < cells_.columns;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < cells_.columns && row[end]) ++end;
            // Cut off at the window's edge, which the last cell may pass; beyond it the texture
            // point would leave 0 to 1.
            const float x0 = static_cast<float>(c * kCell), x1 = std::min(static_cast<float>(end * kCell), w);
            const float y0 = static_cast<float>(r * kCell),
                        y1 = std::min(static_cast<float>((r + 1) * kCell), h);
            runs_.insert(runs_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
            c = end;
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(runs_.size() * sizeof(float)), runs_.data(),
                 GL_STATIC_DRAW);
}

int UiLayer::drawOver() {
    if (!painted_ || runs_.empty()) return 0;
    shader_.use();
    glUniform2f(shader_.uniform("uSize"), static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(shader_.uniform("uPicture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The layer holds colours already weighed by their coverage.
    glEnable(GL_BLEND);
    // Weighing by alpha again would darken half-transparent parts. The blending stays changed
    // afterwards, so the caller sets its own again.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(vao_);
    // Two floats make a vertex.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(runs_.size() / 2));
    glBindVertexArray(0);
    return 1;
}

}  // namespace platform::gl
