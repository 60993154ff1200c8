// The coverage of rounded corners, painted once into a texture and looked up where the interface
// draws them.
//
// A rounded box's corners and edges need its edge's coverage (smoothed over a pixel and a half)
// and, with an outline, how far into the outline each pixel lies. Worked out per pixel, that code
// costs a software renderer (or a phone's GPU) several times what the rest of the interface does.
// So each corner, for a radius and an outline width in window pixels, is painted once into a
// shared texture of two channels (edge coverage, outline share) and read back with one lookup.
// All four corners and the straight edges beside them read the same mask: a corner mirrored, an
// edge from the mask's far side, where the arc has ended.
#pragma once

#include <optional>
#include <vector>

#include "platform/render/gl/gl.h"

namespace platform::gl {

// Coverage at `ex`, `ey` pixels in from the two edges that meet at a corner of `radius`, with an
// outline `outline` pixels wide: `edge` is the share of the box there, `outline` the share of the
// outline's colour.
struct CornerCoverage {
    float edge, outline;
};
CornerCoverage cornerCoverage(float ex, float ey, float radius, float outline);

// How far in from the edges a corner's mask reaches: past the arc and the outline's inner side.
float cornerReach(float radius, float outline);

// Paints the mask of a corner into `size` × `size` two-channel texels. Texel (i, j) holds the
// coverage at (i - 0.5, j - 0.5) pixels in from the edges, so that the mask has a border texel
// outside the edge and filters smoothly up to it.
void paintCornerMask(float radius, float outline, int size, std::vector<unsigned char>& texels);

// Rows of rectangles packed into a square, left to right and row under row.
class ShelfPacker {
public:
    struct Place {
        int x, y;
    };
    explicit ShelfPacker(int size) : size_(size) {}
    // Where a `width` × `height` rectangle goes, or nothing when the square has no room left.
    std::optional<Place> place(int width, int height);
    void clear() { penX_ = penY_ = rowHeight_ = 0; }

private:
    int size_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
};

class CornerMasks {
public:
    static constexpr int kTextureSize = 512;
    // Between two masks, so that filtering never reads a neighbour.
    static constexpr int kGap = 1;

    // Where a corner's mask lies: texture coordinates of the point `e` pixels in from an edge are
    // (origin + e + 1) / kTextureSize along each axis.
    struct Mask {
        float originX = 0, originY = 0;
        float radius = 0, outline = 0;  // as painted: to a quarter of a pixel
        float reach = 0;                // in from the edges, as cornerReach()
    };

    CornerMasks() = default;
    ~CornerMasks();
    CornerMasks(const CornerMasks&) = delete;
    CornerMasks& operator=(const CornerMasks&) = delete;

    // The mask of a corner, painted on first use; nothing when the texture has no room for it
    // (the corner is then worked out per pixel).
    std::optional<Mask> get(float radius, float outline);
    // Called once a frame: starts again from an empty texture when one had no room left (masks
    // got before are then void), at most every kFramesBetweenClears frames, so that a screen with
    // more corners than the texture holds does not paint them all again each frame.
    void clearIfFull();
    static constexpr int kFramesBetweenClears = 600;
    void bind(GLenum unit) const;
    float texelToUv(float texel) const { return texel / static_cast<float>(kTextureSize); }

private:
    struct Entry {
        int radiusQuarters, outlineQuarters;
        Mask mask;
    };
    bool makeTexture();

    GLuint texture_ = 0;
    bool full_ = false;
    int framesSinceClear_ = kFramesBetweenClears;
    ShelfPacker packer_{kTextureSize};
    std::vector<Entry> entries_;
    std::vector<unsigned char> texels_;
};

}  // namespace platform::gl
