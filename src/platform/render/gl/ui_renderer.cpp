/*
 * Turns the interface laid out by UiSystem into textured, coloured quads and draws them in as few
 * batches as their order allows. layOut() has to run first in a frame, since it resets the
 * counters and fetches the system whose draws the two canvas passes read. Each pass appends four
 * vertices and one key per quad, so quad n owns vertices 4n to 4n + 3, and flush() empties both
 * lists at its end. World canvases are sorted into batches and drawn directly. The screen pass
 * first compares its parts with the screen it remembers, takes the unchanged leading ones from a
 * painted layer and draws only the rest.
 */
#include "platform/render/gl/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iostream>

#include "platform/render/gl/soft_shadow.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace platform::gl {

namespace {

// The attribute locations here must agree with describeVertices(). Shape and fill values are the
// same at a quad's four corners, so they are passed flat; the mode in aShape.y tells glyphs (1)
// from boxes (0).
const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLocal;   // local x, y; half width, half height
layout(location = 4) in vec3 aShape;   // radius, mode, outline
layout(location = 5) in vec4 aOutline;
layout(location = 6) in vec4 aFill;
layout(location = 7) in vec2 aMask;    // the corner mask's texture point
uniform mat4 uMatrix;
uniform vec2 uFontTexel;  // a glyph's texture points are in the font atlas's texels
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
flat out vec3 vShape;
flat out vec4 vOutline;
flat out vec4 vFill;
out vec2 vMask;
void main() {
    vUv = aShape.y > 0.5 ? aUv * uFontTexel : aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vOutline = aOutline;
    vFill = aFill;
    vMask = aMask;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

// One source, specialised per kind of quad: a software renderer pays for every instruction of a
// shader on every pixel, so plain rectangles must not run the rounded-box or glyph code.
const char* kUiFragmentBody = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
// A point in the quad's own pixels, from its centre: half precision would place it no closer than
// half a pixel in boxes over 512 pixels across (a phone's full-screen panel), coarser than the
// edge's smoothing of 1.5 pixels, so the rounded edges and fills work on it at full precision.
in highp vec4 vLocal;
flat in vec3 vShape;
flat in vec4 vOutline;
flat in vec4 vFill;
in vec2 vMask;
uniform sampler2D uImage;
uniform sampler2D uFont;
uniform sampler2D uMask;
out vec4 fragColor;

highp float roundedBox(highp vec2 p, highp vec2 halfSize, highp float r) {
    highp vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

// The share of the fill at this point (0 at the origin edge, 1 at the far edge).
float fillPosition(highp vec2 p, highp vec2 h, float method, float origin, float clockwise) {
    if (method < 1.5) {
        float t = (p.x + h.x) / (2.0 * h.x);
        return origin > 0.5 ? 1.0 - t : t;
    }
    if (method < 2.5) {
        float t = (h.y - p.y) / (2.0 * h.y);
        return origin > 2.5 ? 1.0 - t : t;
    }
    vec2 d = vec2(p.x, -p.y);
    float start = origin < 0.5 ? 3.14159265 : (origin < 1.5 ? 0.0 : (origin < 2.5 ? -1.5707963 : 1.5707963));
    float a = atan(d.y, d.x) - start;
    if (clockwise > 0.5) a = -a;
    return mod(a, 6.2831853) / 6.2831853;
}

void main() {
    vec4 c = vColor;
#if defined(TEXT)
    float dist = texture(uFont, vUv).r;
    float w = vShape.z;  // half the width of the edge's smoothing, in field units
    c.a *= smoothstep(0.5 - w, 0.5 + w, dist);
#else
#if defined(TEXTURED)
    c *= texture(uImage, vUv);
#endif
#if defined(ROUNDED)
    highp float d = roundedBox(vLocal.xy, vLocal.zw, min(vShape.x, min(vLocal.z, vLocal.w)));
    if (vShape.z > 0.0) {
        float inner = smoothstep(-vShape.z - 0.75, -vShape.z + 0.75, d);
        c.rgb = mix(c.rgb, vOutline.rgb, inner * vOutline.a);
        c.a = max(c.a, inner * vOutline.a);
    }
    c.a *= 1.0 - smoothstep(-0.75, 0.75, d);
#endif
#if defined(MASKED)
    // A rounded corner or edge from its painted mask: the edge's coverage, the outline's share.
    vec2 m = texture(uMask, vMask).rg;
    c.rgb = mix(c.rgb, vOutline.rgb, m.g * vOutline.a);
    c.a = max(c.a, m.g * vOutline.a) * m.r;
#endif
#if defined(FILLED)
    if (fillPosition(vLocal.xy, vLocal.zw, vFill.x, vFill.z, vFill.w) > vFill.y) discard;
#endif
#endif
    fragColor = c;
}
)";

// Position 3, texture point 2, colour 4, local 4, shape 3, outline 4, fill 4 and mask 2 make 26.
constexpr std::size_t kFloatsPerVertex = 26;
// A batch key that stands for the font atlas (bound to its own unit), not a sprite texture.
constexpr GLuint kFontTexture = 0xFFFFFFFFu;

// Shader variants: images by what they need (bits; none is a plain colour), then glyphs, then
// rounded parts from their corner masks, plain and textured.
constexpr int kPlainProgram = 0, kTextured = 1, kRounded = 2, kFilled = 4;
// The three bits above combine to at most 7, so 8 is the first free number.
constexpr int kTextProgram = 8;
// 9 is the plain masked program and 10 the textured one, 9 plus the kTextured bit. There is no
// masked program with a fill.
constexpr int kMaskedProgram = 9;

// Puts the defines for variant `v` in front of the shared fragment body. GLSL wants the version
// line first, which is why it is added here and not in the body. For example 3 defines TEXTURED
// and ROUNDED, and 10 defines MASKED and TEXTURED.
std::string variantSource(int v) {
    std::string defines = "#version 300 es\n";
    if (v == kTextProgram) defines += "#define TEXT\n";
    if (v >= kMaskedProgram) {
        defines += "#define MASKED\n";
        if ((v - kMaskedProgram) & kTextured) defines += "#define TEXTURED\n";
    }
    // The bits mean something only below kTextProgram; 9 tested as bits would wrongly count as
    // textured.
    if (v < kTextProgram) {
        if (v & kTextured) defines += "#define TEXTURED\n";
        if (v & kRounded) defines += "#define ROUNDED\n";
        if (v & kFilled) defines += "#define FILLED\n";
    }
    return defines + kUiFragmentBody;
}

// The shader tells the methods apart by thresholds: below 1.5 it fills across, below 2.5 it fills
// upwards or downwards, and above that around the centre. The enum's numbers are therefore part of
// the shader's contract and cannot be reordered on their own.
float fillMethodCode(FillMethod m) {
    return static_cast<float>(static_cast<int>(m));
}
// Also read by thresholds: 0 starts at the left, 1 at the right, 2 at the bottom and 3 at the top.
// A horizontal fill only asks whether the code is above 0.5, a vertical one whether it is above
// 2.5.
float fillOriginCode(FillOrigin o) {
    return static_cast<float>(static_cast<int>(o));
}

}  // namespace

UiRenderer::UiRenderer(TextureCache& textures) : textures_(textures), layouter_(atlas_) {
    // Equal sizes also mean that no padding lies between the fields, so quadsAsLast() can compare
    // vertices byte by byte.
    static_assert(sizeof(UiVertex) == kFloatsPerVertex * sizeof(float));
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    describeVertices();
    // Room for 4096 quads, at four vertices and six indices each; more than that only makes the
    // lists grow.
    vertices_.reserve(4 * 4096);
    quadKeys_.reserve(4096);
    partEnds_.reserve(64);
    orderedIndices_.reserve(6 * 4096);
    texts_.reserve(256);
    // 0 means that the slot has no cached text; other entries are an index into texts_ plus one.
    textOfSlot_.resize(1024, 0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

// Takes a point in pixels from the element's top-left corner, y down. The result is in window
// pixels for a screen canvas and in world coordinates for a world one, matching the matrix
// drawOrdered() picks for each.
Vec3 UiRenderer::place(const UiDraw& d, const UiCanvasDraw& canvas, const View& view, float px,
                       float py) const {
    if (!canvas.canvas->worldSpace()) return {d.window.x + px, d.window.y + py, 0};
    // A world canvas faces the camera: its plane is spanned by the view's right and up axes,
    // through the canvas's centre, at the canvas's own scale.
    Vec3 centre = canvas.toWorld.transformPoint({canvas.size.x * 0.5f, canvas.size.y * 0.5f, 0});
    // Only the centre and the lengths of the transformed axes are used, so a rotation of the
    // canvas has no effect on where its quads land.
    float sx = length(canvas.toWorld.transformVector({1, 0, 0}));
    float sy = length(canvas.toWorld.transformVector({0, 1, 0}));
    float cx = d.area.x + px - canvas.size.x * 0.5f;
    // The area's y runs up while `py` runs down from its top edge, hence the subtraction from
    // yMax(). In x, with a canvas 200 wide, an area starting at 50 and px 30, cx is 50 + 30 - 100
    // = -20: twenty units left of the centre.
    float cy = d.area.yMax() - py - canvas.size.y * 0.5f;
    return centre + view.right * (cx * sx) + view.up * (cy * sy);
}

void UiRenderer::addQuad(const UiDraw& d, const UiCanvasDraw& canvas, const View& view, float x0, float y0,
                         float x1, float y1, float u0, float v0, float u1, float v1, Color top, Color bottom,
                         const UiVertex& shape, GLuint texture, int program) {
    // Corners go bottom left, top left, top right, bottom right. batchQuads() cuts them into
    // triangles 0-1-2 and 0-2-3, and addMaskedBox() writes its mask points in this same order.
    const QuadCorners q{
        {x0, x0, x1, x1}, {y1, y0, y0, y1}, {u0, u0, u1, u1}, {v1, v0, v0, v1}, {bottom, top, top, bottom}};
    addCorners(d, canvas, view, q, shape, texture, program);
}

// Both addQuad() and addShadow() end here, and this is where vertices and keys are added, always
// four and one together. `shape` supplies the fields shared by the four corners; position, texture
// point, colour and local offset are overwritten for each.
void UiRenderer::addCorners(const UiDraw& d, const UiCanvasDraw& canvas, const View& view,
                            const QuadCorners& q, const UiVertex& shape, GLuint texture, int program) {
    // The scissor box is in window pixels, so it is applied to screen canvases only.
    bool clipped = d.clipped && !canvas.canvas->worldSpace();
    int cx = 0, cy = 0, cw = 0, ch = 0;
    if (clipped) {
        // Whole pixels, since they are handed to glScissor() and compared exactly when batches are
        // formed. glScissor() counts y up from the window's bottom edge, unlike the vertex
        // positions, and the values reach it without being flipped.
        cx = static_cast<int>(std::floor(d.clip.x * canvas.pixelScale));
        cy = static_cast<int>(std::floor(d.clip.y * canvas.pixelScale));
        cw = static_cast<int>(std::ceil(d.clip.width * canvas.pixelScale));
        ch = static_cast<int>(std::ceil(d.clip.height * canvas.pixelScale));
    }
    // Corners in element pixels relative to its top-left, with their offsets from the centre.
    for (int k = 0; k < 4; ++k) {
        UiVertex v = shape;
        Vec3 p = place(d, canvas, view, q.x[k], q.y[k]);
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
        v.u = q.u[k];
        v.v = q.v[k];
        v.r = q.color[k].r;
        v.g = q.color[k].g;
        v.b = q.color[k].b;
        v.a = q.color[k].a;
        // This is the offset from the centre only for a box that starts at the element's corner;
        // addBoxPart() takes off the box's own origin afterwards.
        v.lx = q.x[k] - shape.hw;
        v.ly = q.y[k] - shape.hh;
        vertices_.push_back(v);
    }
    const UiVertex* added = &vertices_[vertices_.size() - 4];
    // The bounds come from the placed corners. On a world canvas these are world x and y and say
    // nothing about overlap on the screen, which is why such quads are marked as not movable
    // below.
    UiQuadBounds bounds{added[0].x, added[0].y, added[0].x, added[0].y};
    for (int k = 1; k < 4; ++k) {
        bounds.x0 = std::min(bounds.x0, added[k].x), bounds.x1 = std::max(bounds.x1, added[k].x);
        bounds.y0 = std::min(bounds.y0, added[k].y), bounds.y1 = std::max(bounds.y1, added[k].y);
    }
    // Screen quads may be drawn out of order where nothing overlaps; world ones keep theirs.
    quadKeys_.push_back({{texture, program, clipped, cx, cy, cw, ch}, bounds, !canvas.canvas->worldSpace()});
}

// `box` and `radius` are in the element's pixels with y down; `unit` turns the image's own shadow
// lengths into the same measure.
void UiRenderer::addShadow(const UiDraw& d, const UiCanvasDraw& canvas, const View& view, const Rect& box,
                           float radius, float unit, float alpha, bool opaque) {
    const Image& img = *d.image;
    const float blur = img.shadowSize * unit;
    // The offset is given with y up, so it is negated here.
    const Vec2 offset{img.shadowOffset.x * unit, -img.shadowOffset.y * unit};
    // With the blur added to the radius, the innermost outline, `blur` pixels inside the edge, is
    // left with the box's own corner radius. softShadowQuads() caps the sum at half the box's
    // size.
    SoftShadowBox shadow{{box.x + box.width * 0.5f + offset.x, box.y + box.height * 0.5f + offset.y},
                         box.width * 0.5f,
                         box.height * 0.5f,
                         radius + blur,
                         blur};
    // Under an opaque box the shadow's full middle cannot be seen, as long as the offset does not
    // move it out from under the box.
    const bool hidden = opaque && std::abs(offset.x) <= blur && std::abs(offset.y) <= blur;
    // With a blur of 16 and an offset of 10 the shadow's middle still starts 16 - 10 = 6 pixels
    // inside the box and is left out. An offset of 20 would push it 4 pixels past the edge, so it
    // is then drawn.
    softShadowQuads(shadow, !hidden, shadowQuads_);
    Color c = img.shadowColor;
    c.a *= alpha;
    const UiVertex plain{};
    for (const SoftShadowQuad& s : shadowQuads_) {
        QuadCorners q{};
        for (int k = 0; k < 4; ++k) {
            q.x[k] = s.corner[k].x;
            q.y[k] = s.corner[k].y;
            // Only the alpha carries the fall-off, because the blending multiplies the colour by
            // it.
            q.color[k] = {c.r, c.g, c.b, c.a * s.opacity[k]};
        }
        addCorners(d, canvas, view, q, plain, 0, kPlainProgram);
    }
}

// Adds the shadow, then the box by one of three routes: nine parts using a painted corner mask,
// parts that confine the per-pixel rounding to the rim, or a single quad. All three produce
// texture points from 0 to 1 over the box, which the last loop maps to the picture's place in its
// texture.
void UiRenderer::addImage(const UiDraw& d, const UiCanvasDraw& canvas, const View& view) {
    const Image& img = *d.image;
    // Sizes are in canvas units on a world canvas and in window pixels on a screen one. `unit`
    // scales the radius, outline and shadow to match.
    float w = canvas.canvas->worldSpace() ? d.area.width : d.window.width;
    float h = canvas.canvas->worldSpace() ? d.area.height : d.window.height;
    float unit = canvas.canvas->worldSpace() ? d.scale.x : canvas.pixelScale * d.scale.x;
    // A missing picture comes back with texture 0 and is drawn as a plain coloured box.
    const AtlasSprite& tex = sprites_.get(img.shownSprite());
    float x0 = 0, y0 = 0, x1 = w, y1 = h;
    if (img.preserveAspect && tex.texture && tex.height > 0) {
        Rect fit = fitAspect({0, 0, w, h}, static_cast<float>(tex.width) / static_cast<float>(tex.height));
        x0 = fit.x, y0 = fit.y, x1 = fit.xMax(), y1 = fit.yMax();
    }
    float alpha = d.alpha;
    Color top = img.color, bottom = img.hasGradient ? img.gradient : img.color;
    top.a *= alpha;
    bottom.a *= alpha;
    // The shadow goes in before the box so that the box is painted over it.
    if (img.shadowSize > 0)
        addShadow(d, canvas, view, {x0, y0, x1 - x0, y1 - y0}, img.cornerRadius * unit, unit, alpha,
                  !tex.texture && top.a >= 0.999f && bottom.a >= 0.999f);
    UiVertex v{};
    v.hw = (x1 - x0) * 0.5f;
    v.hh = (y1 - y0) * 0.5f;
    v.radius = img.cornerRadius * unit;
    v.mode = 0;
    v.outline = img.outlineWidth * unit;
    v.or_ = img.outlineColor.r;
    v.og = img.outlineColor.g;
    v.ob = img.outlineColor.b;
    v.oa = img.outlineColor.a * alpha;
    // A full fill is left out altogether, so a complete picture runs the cheaper program and can
    // still use the corner masks.
    if (img.fillMethod != FillMethod::None && img.fillAmount() < 1) {
        v.fm = fillMethodCode(img.fillMethod);
        v.fa = img.fillAmount();
        v.fo = fillOriginCode(img.fillOrigin);
        v.fc = img.fillClockwise ? 1.0f : 0.0f;
        // Nothing of the box shows at zero; a shadow has already been added by now.
        if (img.fillAmount() <= 0) return;
    }
    // A radius of half a pixel or less without an outline counts as square. A picture with radius
    // 12 and a 40% fill gets 1 + 2 + 4 = 7.
    int program = (tex.texture ? kTextured : 0) | (v.radius > 0.5f || v.outline > 0 ? kRounded : 0) |
                  (v.fm > 0 ? kFilled : 0);
    Rect box{x0, y0, x1 - x0, y1 - y0};
    // Taken after the shadow, whose vertices must not have their texture points remapped below.
    const std::size_t first = vertices_.size();
    const float corner = cornerReach(v.radius, v.outline);
    // A filled box stays in one quad, as the masked programs have no fill code. The split into
    // parts is used only where more than 16 units remain between the corners both ways.
    const bool roundedOnly = (program & kRounded) && !(program & kFilled);
    // A mask is read one texel to a pixel, which fits screen canvases but not boxes measured in
    // canvas units. When there is no mask, addMaskedBox() returns false before adding anything, so
    // the other routes can still draw the box.
    if (roundedOnly && !canvas.canvas->worldSpace() &&
        addMaskedBox(d, canvas, view, box, top, bottom, v, tex.texture, program)) {
        // drawn from the corner masks
    } else if (roundedOnly && box.width - 2 * corner > 16 && box.height - 2 * corner > 16)
        addRoundedBox(d, canvas, view, box, corner, v.outline + 2, top, bottom, v, tex.texture, program);
    else
        addBoxPart(d, canvas, view, box, box, top, bottom, v, tex.texture, program);
    // The picture's texture points, 0 to 1 over the box, moved to where it lies in its texture.
    for (std::size_t k = first; k < vertices_.size(); ++k) {
        // With u0 0.25 and u1 0.5, a point halfway across the box moves from 0.5 to 0.375. A
        // texture holding just this picture spans 0 to 1 and changes nothing.
        vertices_[k].u = tex.u0 + vertices_[k].u * (tex.u1 - tex.u0);
        vertices_[k].v = tex.v0 + vertices_[k].v * (tex.v1 - tex.v0);
    }
}

// Adds one rectangle `part` cut from `box`, in the element's pixels, as a single quad.
void UiRenderer::addBoxPart(const UiDraw& d, const UiCanvasDraw& canvas, const View& view, const Rect& box,
                            const Rect& part, Color top, Color bottom, const UiVertex& shape, GLuint texture,
                            int program) {
    // Texture coordinates, the vertical gradient and the offsets from the centre all follow the
    // whole box, so its parts join up seamlessly.
    auto colourAt = [&](float y) {
        // For a box from y 10 with height 40, a part starting at y 30 begins at t 0.5, halfway
        // through the gradient. A box without height takes the top colour.
        float t = box.height > 0 ? (y - box.y) / box.height : 0;
        return Color{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                     top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
    };
    float u0 = (part.x - box.x) / box.width, u1 = (part.xMax() - box.x) / box.width;
    float v0 = (part.y - box.y) / box.height, v1 = (part.yMax() - box.y) / box.height;
    addQuad(d, canvas, view, part.x, part.y, part.xMax(), part.yMax(), u0, v0, u1, v1, colourAt(part.y),
            colourAt(part.yMax()), shape, texture, program);
    // addCorners() has already taken off half the box's size. For a box 100 wide starting at x 20,
    // the left edge is at 20 - 50 = -30, and taking off 20 gives -50, the distance the rounding
    // code expects there.
    for (std::size_t k = vertices_.size() - 4; k < vertices_.size(); ++k) {
        vertices_[k].lx -= box.x;
        vertices_[k].ly -= box.y;
    }
}

// Splits a large rounded box so that the costly per-pixel rounding runs only on its corners and
// rim. `corner` must leave a middle both ways, which addImage() checks. `edge` has to be deeper
// than the outline and its smoothing: the caller passes the outline plus 2, while the shader's
// smoothing ends 0.75 further in than the outline.
void UiRenderer::addRoundedBox(const UiDraw& d, const UiCanvasDraw& canvas, const View& view, const Rect& box,
                               float corner, float edge, Color top, Color bottom, const UiVertex& shape,
                               GLuint texture, int program) {
    // Column and row edges: the box's edge, the edge band's inner side, the corners' inner side.
    const float xs[6] = {box.x,     box.x + edge, box.x + corner, box.xMax() - corner, box.xMax() - edge,
                         box.xMax()};
    const float ys[6] = {box.y,     box.y + edge, box.y + corner, box.yMax() - corner, box.yMax() - edge,
                         box.yMax()};
    // The arguments are indices into xs and ys, not pixels: part(0, 2, 0, 2) is the top-left
    // corner.
    auto part = [&](int x0, int x1, int y0, int y1, int withProgram) {
        addBoxPart(d, canvas, view, box, {xs[x0], ys[y0], xs[x1] - xs[x0], ys[y1] - ys[y0]}, top, bottom,
                   shape, texture, withProgram);
    };
    // Corners, and the bands along the edges that hold the outline and the smoothed edge.
    part(0, 2, 0, 2, program), part(3, 5, 0, 2, program), part(0, 2, 3, 5, program),
        part(3, 5, 3, 5, program);
    part(2, 3, 0, 1, program), part(2, 3, 4, 5, program), part(0, 1, 2, 3, program),
        part(4, 5, 2, 3, program);
    // The rest is plain.
    const int plain = program & ~kRounded;
    // The parts tile the box without overlapping; where two overlapped, a translucent box would be
    // blended twice.
    part(1, 4, 2, 3, plain), part(2, 3, 1, 2, plain), part(2, 3, 3, 4, plain);
}

// Draws a rounded box from a painted corner, so the rim costs a texture read instead of a distance
// per pixel. Returns false, with nothing added, when there is no mask for this radius and outline.
bool UiRenderer::addMaskedBox(const UiDraw& d, const UiCanvasDraw& canvas, const View& view, const Rect& box,
                              Color top, Color bottom, const UiVertex& shape, GLuint texture, int program) {
    // The radius as the per-pixel code takes it: no more than half the box.
    const auto mask =
        masks_.get(std::min({shape.radius, box.width * 0.5f, box.height * 0.5f}), shape.outline);
    if (!mask) return false;
    // Three columns and three rows: corners, the edges between them and a plain middle. Corners
    // meet in the middle of a box too small for all three (a round button, the ends of a pill).
    const float cw = std::min(mask->reach, box.width * 0.5f), ch = std::min(mask->reach, box.height * 0.5f);
    // In a box 40 by 40 with a reach of 24, both insets are 20 and the lines fall at 0, 20, 20 and
    // 40. The middle row and column are then empty and skipped, leaving four corners.
    const float xs[4] = {box.x, box.x + cw, box.xMax() - cw, box.xMax()};
    const float ys[4] = {box.y, box.y + ch, box.yMax() - ch, box.yMax()};
    // Pixels in from the nearest edge on each line: along an edge, the mask's far side.
    const float ex[4] = {0, cw, cw, 0}, ey[4] = {0, ch, ch, 0};
    // Both ends of an edge part read the mask at this depth, so its value does not change along
    // the edge, only across it.
    const float deep = mask->reach;
    const int maskedProgram = kMaskedProgram + (program & kTextured);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const Rect part{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            if (part.width <= 0 || part.height <= 0) continue;
            if (row == 1 && column == 1) {
                // The middle lies clear of the outline and the smoothed edge, so it needs neither
                // mask nor rounding.
                addBoxPart(d, canvas, view, box, part, top, bottom, shape, texture, program & ~kRounded);
                continue;
            }
            addBoxPart(d, canvas, view, box, part, top, bottom, shape, texture, maskedProgram);
            // The left column runs from 0 to cw and the right one from cw back to 0. This mirrors
            // the mask, so one painted corner serves all four.
            const float left = column == 1 ? deep : ex[column], right = column == 1 ? deep : ex[column + 1];
            const float upper = row == 1 ? deep : ey[row], lower = row == 1 ? deep : ey[row + 1];
            // The pointer holds until the next quad is added, as that may move the vertices.
            UiVertex* v = &vertices_[vertices_.size() - 4];  // corners as addQuad() lays them
            const float x[4] = {left, left, right, right}, y[4] = {lower, upper, upper, lower};
            for (int k = 0; k < 4; ++k) {
                v[k].mu = masks_.texelToUv(mask->originX + x[k] + 1);
                v[k].mv = masks_.texelToUv(mask->originY + y[k] + 1);
            }
        }
    return true;
}

// Returns the label's quads, laid out again only when its text or style differs from what was
// cached. The position is not compared, because the quads are relative to the rectangle's corner:
// a label that slides keeps them. The reference must be used before the next call, which may grow
// texts_.
const std::vector<GlyphQuad>& UiRenderer::layoutFor(const UiDraw& d, const TextStyle& style) {
    Handle h = d.object->handle();
    // By the label's object slot: a slot's next object (a new pop-up where an old one was) reuses
    // the room its text and quads had, so steady frames allocate nothing.
    if (h.index >= textOfSlot_.size())
        textOfSlot_.resize(std::max<std::size_t>(h.index + 1, textOfSlot_.size() * 2), 0);
    // Taken only after the resize above, which could otherwise leave the reference dangling.
    std::uint32_t& entry = textOfSlot_[h.index];
    if (entry == 0) {
        texts_.emplace_back();
        entry = static_cast<std::uint32_t>(texts_.size());
    }
    CachedText& c = texts_[entry - 1];
    const std::string& text = d.text->text;
    // Sizes are compared exactly, so a label that grows or shrinks is laid out afresh at each
    // step.
    bool same = c.generation == h.generation && c.text == text && c.style.bold == style.bold &&
                c.style.sizePx == style.sizePx && c.style.width == style.width &&
                c.style.height == style.height && c.style.align == style.align &&
                c.style.valign == style.valign && c.style.wrap == style.wrap;
    if (!same) {
        c.generation = h.generation;
        c.text = text;
        c.style = style;
        layouter_.layout(text, style, c.quads);
    }
    return c.quads;
}

// Adds a label's glyphs, one quad each, all sharing the font key so that they can join the same
// batches.
void UiRenderer::addText(const UiDraw& d, const UiCanvasDraw& canvas, const View& view) {
    const TextLabel& t = *d.text;
    if (t.text.empty()) return;
    bool world = canvas.canvas->worldSpace();
    float unit = world ? d.scale.y : canvas.pixelScale * d.scale.y;
    TextStyle style;
    style.bold = t.bold;
    style.sizePx = t.fontSize * unit;
    style.width = world ? d.area.width : d.window.width;
    style.height = world ? d.area.height : d.window.height;
    style.align = t.align;
    style.valign = t.valign;
    style.wrap = t.wrap;
    const std::vector<GlyphQuad>& quads = layoutFor(d, style);
    UiVertex v{};
    // Mode 1 makes the vertex shader scale the texture points from texels. In the text program the
    // outline field holds the smoothing's half width instead of an outline.
    v.mode = 1;
    // Smoothing of the glyph edge: about 0.7 screen pixels, in distance-field units.
    float glyphScale = world ? 0.5f : style.sizePx / FontAtlas::kBakeSize;
    // The width shrinks as the glyph grows: at twice the scale, half as many field units cover the
    // same 0.7 pixels (0.35 to either side). A world label's size on the screen is not known here,
    // so it gets a fixed scale.
    v.outline = 0.35f / (static_cast<float>(FontAtlas::kPadding) * glyphScale);
    if (t.shadow.enabled) {
        Color sc = t.shadow.color;
        sc.a *= d.alpha;
        float ox = t.shadow.offset.x * unit, oy = -t.shadow.offset.y * unit;
        // All the shadows go in before the first glyph, so that no letter's shadow falls on the
        // letter next to it.
        for (const GlyphQuad& q : quads)
            addQuad(d, canvas, view, q.x0 + ox, q.y0 + oy, q.x1 + ox, q.y1 + oy, q.u0, q.v0, q.u1, q.v1, sc,
                    sc, v, kFontTexture, kTextProgram);
    }
    Color c = t.color;
    c.a *= d.alpha;
    for (const GlyphQuad& q : quads)
        addQuad(d, canvas, view, q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, c, c, v, kFontTexture,
                kTextProgram);
}

const Shader& UiRenderer::program(int variant) {
    // Built on first use: each costs the driver memory, and a screen needs a few of them.
    if (!programBuilt_[variant]) {
        std::string error;
        if (!programs_[variant].build(kUiVertex, variantSource(variant).c_str(), error))
            std::cerr << "ironpaw: the interface shader does not build: " << error << "\n";
        // Set even when the build failed, so that the error is reported once and not tried again
        // in each frame.
        programBuilt_[variant] = true;
    }
    return programs_[variant];
}

// Records the vertex layout in the array object once. The index buffer's binding is kept in that
// object too, while the vertex buffer's is not, which is why upload() binds only the latter again.
void UiRenderer::describeVertices() {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(UiVertex);
    auto attr = [&](GLuint loc, GLint n, std::size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attr(0, 3, offsetof(UiVertex, x));
    attr(1, 2, offsetof(UiVertex, u));
    attr(2, 4, offsetof(UiVertex, r));
    attr(3, 4, offsetof(UiVertex, lx));
    // Reads radius, mode and outline as one vec3, so these fields have to stay next to each other
    // in UiVertex. The same goes for the other groups.
    attr(4, 3, offsetof(UiVertex, radius));
    attr(5, 4, offsetof(UiVertex, or_));
    attr(6, 4, offsetof(UiVertex, fm));
    attr(7, 2, offsetof(UiVertex, mu));
    glBindVertexArray(0);
}

// Sends the quads from `first` up to `end`. The first of them becomes vertex 0 of the buffer, in
// line with batchQuads(), which numbers them from 0 as well.
void UiRenderer::upload(std::size_t first, std::size_t end) {
    glBindVertexArray(vao_);
    // Fresh storage for each canvas (orphaning): writing into the storage that the last canvas's
    // draws still read would make the renderer wait for them. The quads go as painted; the
    // indices put them in draw order.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>((end - first) * 4 * sizeof(UiVertex)),
                 vertices_.data() + first * 4, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(orderedIndices_.size() * sizeof(std::uint32_t)),
                 orderedIndices_.data(), GL_STREAM_DRAW);
}

// Draws the batches that batchQuads() prepared, which must have been called for the same range.
void UiRenderer::drawOrdered(int width, int height, bool world, const View& view, std::size_t first,
                             std::size_t end) {
    upload(first, end);
    Mat4 m;
    if (world) {
        m = view.viewProjection;
    } else {
        // Window pixels (origin top left) to clip space.
        m.at(0, 0) = 2.0f / static_cast<float>(width);
        // In a window 800 wide, x 200 becomes 200 * 2 / 800 - 1 = -0.5. The negative y scale puts
        // y 0 at the top.
        m.at(1, 1) = -2.0f / static_cast<float>(height);
        m.at(0, 3) = -1;
        m.at(1, 3) = 1;
    }
    atlas_.bind(GL_TEXTURE1);
    masks_.bind(GL_TEXTURE2);
    // No program has this number, so the first batch always sets up its own.
    int current = -1;
    for (const UiBatcher::Batch& batch : batcher_.batches()) {
        const UiBatchKey& b = batch.key;
        // Neighbouring batches often differ only in texture or clipping; the program and its
        // uniforms are then left as they are.
        if (b.program != current) {
            current = b.program;
            const Shader& sh = program(current);
            sh.use();
            ++stats_.programSwitches;
            glUniformMatrix4fv(sh.uniform("uMatrix"), 1, GL_FALSE, m.m);
            glUniform1i(sh.uniform("uImage"), 0);
            glUniform1i(sh.uniform("uFont"), 1);
            glUniform1i(sh.uniform("uMask"), 2);
            glUniform2f(sh.uniform("uFontTexel"), atlas_.texelScaleX(), atlas_.texelScaleY());
        }
        glActiveTexture(GL_TEXTURE0);
        // The font's key is not a texture name and must not be bound; the atlas is already on unit
        // 1. Plain programs read no image, so for them the last texture can stay.
        if (b.texture != 0 && b.texture != kFontTexture) glBindTexture(GL_TEXTURE_2D, b.texture);
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.cx, b.cy, b.cw, b.ch);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The offset is in bytes: a batch starting at quad 10 begins at 10 * 6 * 4 = 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(batch.first * 6 * sizeof(std::uint32_t)));
        stats_.draw(static_cast<long>(batch.count) * 2);
    }
    // A scissor left on would also cut whatever is drawn or cleared next.
    glDisable(GL_SCISSOR_TEST);
}

namespace {

bool sameQuad(const auto& a, const auto& b) {
    return a.key == b.key && a.movable == b.movable && a.bounds.x0 == b.bounds.x0 &&
           a.bounds.y0 == b.bounds.y0 && a.bounds.x1 == b.bounds.x1 && a.bounds.y1 == b.bounds.y1;
}

// The object at the top of `canvas` that `o` is or lies under: the part of the screen it belongs to.
const Object* topOf(const Object* o, const Object* canvas) {
    while (o && o != canvas && o->parent() != canvas) o = o->parent();
    // Null when `o` does not lie under the canvas, and the canvas itself when `o` is the canvas.
    return o;
}

}  // namespace

// Whether these quads are bit for bit those of the remembered screen. That screen must hold at
// least `end` quads, as nothing here checks it; partsAsLast() makes sure by comparing the part
// ends first.
bool UiRenderer::quadsAsLast(std::size_t first, std::size_t end) const {
    if (!std::equal(quadKeys_.begin() + static_cast<std::ptrdiff_t>(first),
                    quadKeys_.begin() + static_cast<std::ptrdiff_t>(end),
                    lastScreen_.keys.begin() + static_cast<std::ptrdiff_t>(first),
                    [](const QuadKey& a, const QuadKey& b) { return sameQuad(a, b); }))
        return false;
    // Vertices catch what the keys leave out, such as colours, texture points and fills. A
    // difference that cannot be seen, like 0 against -0, merely costs a repaint.
    return end == first || std::memcmp(vertices_.data() + first * 4, lastScreen_.vertices.data() + first * 4,
                                       (end - first) * 4 * sizeof(UiVertex)) == 0;
}

// Counts the unchanged parts from the start and stops at the first that differs, since later ones
// are painted over it: with five parts and a change in the third, the answer is 2.
std::size_t UiRenderer::partsAsLast(int width, int height) const {
    if (width != lastScreen_.width || height != lastScreen_.height) return 0;
    std::size_t same = 0;
    for (; same < partEnds_.size() && same < lastScreen_.partEnds.size(); ++same)
        if (partEnds_[same] != lastScreen_.partEnds[same] || !quadsAsLast(quadsBefore(same), partEnds_[same]))
            break;
    return same;
}

void UiRenderer::rememberScreen(int width, int height) {
    lastScreen_.width = width, lastScreen_.height = height;
    lastScreen_.vertices.assign(vertices_.begin(), vertices_.end());
    lastScreen_.keys.assign(quadKeys_.begin(), quadKeys_.end());
    lastScreen_.partEnds.assign(partEnds_.begin(), partEnds_.end());
}

// With part ends 4, 9 and 9, two parts hold 9 quads and so do three, the third part being empty.
std::size_t UiRenderer::quadsBefore(std::size_t part) const {
    return part == 0 ? 0 : partEnds_[part - 1];
}

// Sorts the quads into batches and writes their indices in draw order. The batcher numbers them
// from 0 at `first`, so the indices count from there too.
void UiRenderer::batchQuads(std::size_t first, std::size_t end) {
    batcher_.clear();
    for (std::size_t q = first; q < end; ++q)
        batcher_.add(quadKeys_[q].key, quadKeys_[q].bounds, quadKeys_[q].movable);
    batcher_.finish();
    orderedIndices_.clear();
    for (std::uint32_t quad : batcher_.order()) {
        // Quad 3 gives 12, 13, 14 and 12, 14, 15.
        const std::uint32_t b = quad * 4;
        orderedIndices_.insert(orderedIndices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
}

void UiRenderer::drawQuads(int width, int height, bool world, const View& view, std::size_t first,
                           std::size_t end) {
    if (first >= end) return;
    batchQuads(first, end);
    drawOrdered(width, height, world, view, first, end);
}

void UiRenderer::paintLayer(int width, int height, std::size_t parts) {
    // If the layer cannot be made this stays 0, and drawScreen() then draws every part directly.
    layerParts_ = 0;  // until it holds them
    if (!layer_.beginPainting(width, height)) return;
    const std::size_t end = quadsBefore(parts);
    for (std::size_t q = 0; q < end; ++q) {
        const UiQuadBounds& b = quadKeys_[q].bounds;
        layer_.cover(b.x0, b.y0, b.x1, b.y1);
    }
    // The layer has the window's size and is painted with the same window matrix, so its pixels
    // line up with the screen's.
    drawQuads(width, height, false, View{}, 0, end);
    layer_.endPainting();
    layerParts_ = parts;
}

// Suppose five parts that stay the same for two frames: the second frame paints all five into the
// layer. If the fourth then changes, three still stand, so the layer is dropped and painted again
// with those three, and the last two are drawn over it. While only the fourth keeps changing, the
// layer of three is reused as it is.
void UiRenderer::drawScreen(int width, int height) {
    // The leading parts that paint what they painted the frame before are laid over from the
    // layer (painted again when more of them stand still than it holds); the rest, from the first
    // that changed (a panel sliding in, a pop-up rising over a still interface), are drawn over it.
    const std::size_t standing = partsAsLast(width, height);
    // Must come after partsAsLast(), or the screen would be compared with itself. When nothing has
    // changed the copy is skipped, the remembered one being equal already.
    if (standing < partEnds_.size() || partEnds_.size() != lastScreen_.partEnds.size())
        rememberScreen(width, height);
    // The layer is one flat picture, so a single changed part among those it holds makes all of it
    // useless.
    if (standing < layerParts_ || !layer_.painted()) {
        layer_.invalidate();
        layerParts_ = 0;
    }
    // Further parts without quads would not change the picture, so they are no reason to paint it
    // again.
    if (standing > layerParts_ && quadsBefore(standing) > quadsBefore(layerParts_))
        paintLayer(width, height, standing);
    if (layerParts_ > 0) {
        ++stats_.programSwitches;
        stats_.draw(layer_.drawOver());
        // The layer's colours are already multiplied by their coverage, but those of the quads
        // that follow are not, so blending by alpha has to be in force again.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    // With no layer in use this starts at quad 0 and draws the whole screen.
    drawQuads(width, height, false, View{}, quadsBefore(layerParts_), quadKeys_.size());
}

void UiRenderer::flush(int width, int height, bool world, const View& view) {
    if (world)
        drawQuads(width, height, true, view, 0, quadKeys_.size());
    else
        drawScreen(width, height);
    // Cleared only now, because drawing and the comparison with the last screen read both lists.
    vertices_.clear();
    quadKeys_.clear();
}

// Adds the canvas's run of draws, and on a screen canvas marks where each part ends: a part is the
// run of draws under one direct child of the canvas.
void UiRenderer::addCanvas(const UiCanvasDraw& canvas, std::span<const UiDraw> draws, const View& view) {
    const Object* part = nullptr;
    for (std::size_t i = canvas.first; i < canvas.first + canvas.count; ++i) {
        const UiDraw& d = draws[i];
        if (!canvas.canvas->worldSpace()) {
            const Object* top = topOf(d.object, canvas.object);
            // Closes the part before this one; the canvas's last part is closed by drawCanvases().
            // This happens before invisible draws are skipped, so an object faded out entirely
            // still counts as a part, and those after it keep their places in the comparison.
            if (part && top != part) partEnds_.push_back(quadKeys_.size());
            part = top;
        }
        if (d.alpha <= 0.001f) continue;
        // The image goes in first, so that an object's text lies on top of it.
        if (d.image) addImage(d, canvas, view);
        if (d.text && d.text->enabled()) addText(d, canvas, view);
    }
}

void UiRenderer::flushCanvases(int width, int height, bool world, const View& view) {
    if (world) {
        // Nearer parts of the scene hide a world canvas, but its quads write no depth themselves:
        // they are translucent at their edges and would cut holes into one another.
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    flush(width, height, world, view);
    glDisable(GL_DEPTH_TEST);
}

// Call once a frame before either canvas pass; the draw counts of both then add up from zero.
// Without a UiSystem the passes draw nothing.
void UiRenderer::layOut(World& world) {
    stats_ = {};
    // Done before any quad of the frame is made, as vertices carry points in the mask texture that
    // clearing would leave pointing at nothing.
    masks_.clearIfFull();
    ui_ = world.system<UiSystem>();
    if (ui_) ui_->update(world);
}

void UiRenderer::drawCanvases(int width, int height, bool world, const View& view) {
    if (!ui_ || (world && !view.valid)) return;
    glEnable(GL_BLEND);
    // Colours blend by their alpha; coverage adds up as it would in front of an opaque screen, so
    // that the layer holds colours weighed by it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The corners run clockwise as seen, which GL takes for a back face by default, so culling
    // would drop the quads.
    glDisable(GL_CULL_FACE);
    auto draws = ui_->draws();
    // The canvases of the kind share their draws where they can; the order stays.
    partEnds_.clear();
    for (const UiCanvasDraw& c : ui_->canvases()) {
        // Takes the canvases of one kind per pass; the world pass also leaves out those within the
        // hidden object.
        if (c.canvas->worldSpace() != world || (world && hidden_ && c.object->isWithin(hidden_))) continue;
        addCanvas(c, draws, view);
        // Ends the canvas's last part, so a part never spans two canvases.
        partEnds_.push_back(quadKeys_.size());
    }
    flushCanvases(width, height, world, view);
    // flushCanvases() turns depth writes off for world canvases; left off, they would also stop
    // the depth buffer from being cleared.
    glDepthMask(GL_TRUE);
}

void UiRenderer::drawWorldCanvases(int width, int height, const View& view) {
    drawCanvases(width, height, true, view);
}

void UiRenderer::drawScreenCanvases(int width, int height) {
    // The empty view is never looked at, since window positions and the window matrix need no
    // camera.
    drawCanvases(width, height, false, View{});
}

}  // namespace platform::gl
