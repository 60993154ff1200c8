// The screen interface kept as a picture while it stands still.
//
// Most frames show the very interface the last one did: the same panels, texts and icons in the
// same places. Painting it costs a software renderer (or a phone's GPU) more than the whole 3D
// scene, for each panel, its shadow and every glyph blend over what lies below. So once two frames
// in a row paint the same quads, they are painted once more into a texture of the window's size,
// premultiplied by their coverage, and from then on that texture is laid over each frame, only
// where the interface covers the screen, until a quad changes.
#pragma once

#include <vector>

#include "platform/render/gl/gl.h"
#include "platform/render/gl/shader.h"

namespace platform::gl {

class UiLayer {
public:
    UiLayer();
    ~UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    // Forgets what the layer holds, as when the window changes size.
    void invalidate() { painted_ = false; }
    bool painted() const { return painted_; }
    // Points drawing at the layer, cleared to nothing, for the interface to be painted into;
    // false (and drawing where it was) when the layer cannot be made.
    bool beginPainting(int width, int height);
    // While painting: marks the window pixels from (x0, y0) to (x1, y1) (y down) as covered.
    void cover(float x0, float y0, float x1, float y1);
    // Back to the framebuffer drawn into before; the layer then holds what was painted.
    void endPainting();
    // Lays the painted layer over the current framebuffer where it covers; returns the draws.
    int drawOver();

private:
    struct Cells {
        int columns = 0, rows = 0;
        std::vector<unsigned char> covered;
    };
    bool makeTarget(int width, int height);
    void buildRuns();

    Shader shader_;
    GLuint framebuffer_ = 0, texture_ = 0, vao_ = 0, vbo_ = 0;
    GLint previousFramebuffer_ = 0;
    int width_ = 0, height_ = 0;
    bool painted_ = false;
    bool failed_ = false;
    Cells cells_;
    std::vector<float> runs_;  // two triangles of (x, y) per run of covered cells
};

}  // namespace platform::gl
