// Draws the interface: every canvas's images (rounded, filled, gradient, outlined, with soft
// drop shadows as geometry) and texts (signed-distance glyphs with their shadows), in the draw
// order the interface system lists. The screen's rounded corners and edges come from painted
// masks (corner_masks.h); the world's, drawn in canvas units, and filled ones are worked out per
// pixel. Quads go into one streamed buffer and are drawn in batches of one picture, program and
// clipping rectangle each, gathered across quads that do not overlap. The screen's canvases are
// told apart in parts, one for each object at the top of a canvas (a HUD's bars, its pause button,
// a fight panel): the leading parts that paint the very quads they painted the frame before are
// laid over from a picture of them (ui_layer.h); those from the first one that changed on (a
// panel sliding in over a still HUD, a pop-up rising) are drawn over it.
#pragma once

#include <vector>

#include "platform/core/world.h"
#include "platform/render/gl/corner_masks.h"
#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/frame_stats.h"
#include "platform/render/gl/scene_renderer.h"
#include "platform/render/gl/shader.h"
#include "platform/render/gl/soft_shadow.h"
#include "platform/render/gl/sprite_atlas.h"
#include "platform/render/gl/text_layout.h"
#include "platform/render/gl/texture_cache.h"
#include "platform/render/gl/ui_batcher.h"
#include "platform/render/gl/ui_layer.h"
#include "platform/ui/ui_system.h"

namespace platform::gl {

class UiRenderer {
public:
    explicit UiRenderer(TextureCache& textures);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Lays the interface out for the frame, once, before its canvases are drawn.
    void layOut(World& world);
    // The canvases in the world (the enemies' bars, the pop-ups), drawn with the 3D view and
    // tested against the depths of the scene in the framebuffer drawn into.
    void drawWorldCanvases(int width, int height, const View& view);
    // The canvases on the screen, over everything.
    void drawScreenCanvases(int width, int height);
    // What the last frame's interface asked of GL.
    const FrameStats& stats() const { return stats_; }
    // Leaves out the canvases in the world within `root` (nullptr: none), for the frame bench.
    void hideWithin(const Object* root) { hidden_ = root; }

private:
    const Object* hidden_ = nullptr;
    struct UiVertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
        float lx, ly;           // pixels from the rectangle's centre
        float hw, hh;           // half size of the rectangle in pixels
        float radius, mode;     // corner radius in pixels; 0 image, 1 text
        float outline;          // outline width in pixels
        float or_, og, ob, oa;  // outline colour
        float fm, fa, fo, fc;   // fill method, amount, origin, clockwise
        float mu, mv;           // where in the corner masks (rounded parts drawn from them)
    };
    struct CachedText {
        std::string text;
        TextStyle style;
        std::vector<GlyphQuad> quads;
        std::uint32_t generation = 0;
    };

    // A canvas's quads; on the screen, its parts' ends too.
    void addCanvas(const UiCanvasDraw& canvas, std::span<const UiDraw> draws, const View& view);
    void drawCanvases(int width, int height, bool world, const View& view);
    void flushCanvases(int width, int height, bool world, const View& view);
    void addImage(const UiDraw& d, const UiCanvasDraw& canvas, const View& view);
    void addText(const UiDraw& d, const UiCanvasDraw& canvas, const View& view);
    // A quad over `box` (canvas pixels relative to the element, y down) mapped to the screen or world.
    void addQuad(const UiDraw& d, const UiCanvasDraw& canvas, const View& view, float x0, float y0, float x1,
                 float y1, float u0, float v0, float u1, float v1, Color top, Color bottom,
                 const UiVertex& shape, GLuint texture, int program);
    // Part of a box (element pixels, y down), drawn as that part of the whole box.
    void addBoxPart(const UiDraw& d, const UiCanvasDraw& canvas, const View& view, const Rect& box,
                    const Rect& part, Color top, Color bottom, const UiVertex& shape, GLuint texture,
                    int program);
    // A rounded box whose corners (`corner` pixels square) and edge bands (`edge` pixels wide) run
    // the rounded-box code and whose inside is drawn plain.
    void addRoundedBox(const UiDraw& d, const UiCanvasDraw& canvas, const View& view, const Rect& box,
                       float corner, float edge, Color top, Color bottom, const UiVertex& shape,
                       GLuint texture, int program);
    // A rounded box of the screen from the corner masks; false when they have no room for its
    // corner (it is then drawn with the per-pixel code).
    bool addMaskedBox(const UiDraw& d, const UiCanvasDraw& canvas, const View& view, const Rect& box,
                      Color top, Color bottom, const UiVertex& shape, GLuint texture, int program);
    // Four corners of any shape (element pixels, y down), each with its texture point and colour.
    struct QuadCorners {
        float x[4], y[4], u[4], v[4];
        Color color[4];
    };
    void addCorners(const UiDraw& d, const UiCanvasDraw& canvas, const View& view, const QuadCorners& q,
                    const UiVertex& shape, GLuint texture, int program);
    // The soft drop shadow of an image's `box` with corners of `radius` pixels.
    void addShadow(const UiDraw& d, const UiCanvasDraw& canvas, const View& view, const Rect& box,
                   float radius, float unit, float alpha, bool opaque);
    Vec3 place(const UiDraw& d, const UiCanvasDraw& canvas, const View& view, float px, float py) const;
    void flush(int width, int height, bool world, const View& view);
    // Lists the indices of quads `first` to `end` (painter's order) in draw order, batch by batch.
    void batchQuads(std::size_t first, std::size_t end);
    void drawQuads(int width, int height, bool world, const View& view, std::size_t first, std::size_t end);
    // The vertex layout, once, in the vertex array that keeps it.
    void describeVertices();
    // Sends quads `first` to `end` and their indices in draw order to GL.
    void upload(std::size_t first, std::size_t end);
    // Sends them, and draws them batch by batch.
    void drawOrdered(int width, int height, bool world, const View& view, std::size_t first, std::size_t end);
    // The screen's quads: the leading parts laid over from the layer, the rest drawn.
    void drawScreen(int width, int height);
    void paintLayer(int width, int height, std::size_t parts);
    // How many leading parts of the screen paint the very quads they painted the frame before.
    std::size_t partsAsLast(int width, int height) const;
    // Whether quads `first` to `end` are those of the last frame, which had as many up to `end`.
    bool quadsAsLast(std::size_t first, std::size_t end) const;
    void rememberScreen(int width, int height);
    std::size_t quadsBefore(std::size_t part) const;
    const std::vector<GlyphQuad>& layoutFor(const UiDraw& d, const TextStyle& style);

    TextureCache& textures_;
    SpriteAtlas sprites_{textures_};
    FontAtlas atlas_;
    CornerMasks masks_;
    TextLayouter layouter_;
    static constexpr int kPrograms = 11;
    Shader programs_[kPrograms];
    bool programBuilt_[kPrograms] = {};
    const Shader& program(int variant);
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    struct QuadKey {
        UiBatchKey key;
        UiQuadBounds bounds;
        bool movable;
    };
    std::vector<UiVertex> vertices_;             // in painter's order
    std::vector<QuadKey> quadKeys_;              // what each quad's draw needs, in painter's order
    std::vector<std::size_t> partEnds_;          // quads up to the end of each part drawn
    std::vector<std::uint32_t> orderedIndices_;  // six a quad, in draw order, batch by batch
    std::vector<SoftShadowQuad> shadowQuads_;
    UiBatcher batcher_;
    UiLayer layer_;
    UiSystem* ui_ = nullptr;  // this frame's
    struct ScreenQuads {
        int width = 0, height = 0;
        std::vector<UiVertex> vertices;
        std::vector<QuadKey> keys;
        std::vector<std::size_t> partEnds;
    } lastScreen_;                // as the last frame's screen canvases drew them
    std::size_t layerParts_ = 0;  // the leading parts of the screen that the layer holds
    // The labels' laid-out texts, and by object slot where its label's is (plus one; 0 for none):
    // a world holds thousands of objects and only some of them are labels.
    std::vector<CachedText> texts_;
    std::vector<std::uint32_t> textOfSlot_;
    FrameStats stats_;
};

}  // namespace platform::gl
