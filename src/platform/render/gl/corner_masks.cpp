/*
 * Corner masks are made on demand: a request is rounded to quarter pixels, looked up among the
 * entries, and otherwise given a place by the shelf packer, painted on the CPU and uploaded into
 * one shared texture. The entries, the packer's pen and the full flag describe that texture
 * together and are reset together. Once a request finds no room, new masks are refused while known
 * ones are still served, until the per-frame clearIfFull() starts over. GL calls here need the
 * context that owns the texture to be current.
 */
#include "platform/render/gl/corner_masks.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {

namespace {

float smoothStep(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Sizes become whole quarters so that they compare exactly as keys: 2.6 pixels gives 10.4, rounded
// to 10, and is painted as 2.5. Negative sizes count as 0.
int quarters(float pixels) {
    return static_cast<int>(std::lround(std::max(pixels, 0.0f) * 4.0f));
}

// Texels a mask takes along each axis: from half a pixel outside the edges to past its reach.
int maskSize(float radius, float outline) {
    // The last texel lies at size - 1.5 pixels in, which is half a pixel past the rounded-up
    // reach, so a lookup at the reach still has texels on both sides.
    return static_cast<int>(std::ceil(cornerReach(radius, outline))) + 2;
}

}  // namespace

CornerCoverage cornerCoverage(float ex, float ey, float radius, float outline) {
    // The distance to the rounded box's edge, negative inside, as seen from its corner.
    const float qx = radius - ex, qy = radius - ey;
    // Within the arc's square this is the distance to the arc's centre less the radius; beyond it,
    // minus the distance to the nearer edge. For radius 8, the point (0, 8) where the arc meets
    // the edge gives 8 + 0 - 8 = 0, and (8, 8) gives -8.
    const float d =
        std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    const float edge = 1.0f - smoothStep(-0.75f, 0.75f, d);
    // The share is 1 by the edge and fades to 0 across the outline's inner side. For an outline of
    // 2 it is 1 at d = -1, 0.5 at d = -2 and 0 at d = -3.
    const float inner = outline > 0 ? smoothStep(-outline - 0.75f, -outline + 0.75f, d) : 0.0f;
    return {edge, inner};
}

// The margin of 2 exceeds the 0.75 over which coverage fades, so at the reach both arc and outline
// have ended.
float cornerReach(float radius, float outline) {
    return std::max(radius, outline) + 2.0f;
}

void paintCornerMask(float radius, float outline, int size, std::vector<unsigned char>& texels) {
    texels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 2);
    auto level = [](float share) { return static_cast<unsigned char>(std::lround(share * 255.0f)); };
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            const CornerCoverage c =
                cornerCoverage(static_cast<float>(i) - 0.5f, static_cast<float>(j) - 0.5f, radius, outline);
            const std::size_t at = (static_cast<std::size_t>(j) * static_cast<std::size_t>(size) + i) * 2;
            texels[at] = level(c.edge);
            texels[at + 1] = level(c.outline);
        }
}

std::optional<ShelfPacker::Place> ShelfPacker::place(int width, int height) {
    if (width > size_ || height > size_) return std::nullopt;
    // A row is as high as its tallest rectangle, so the pen drops by rowHeight_ before that is set
    // back to 0.
    if (penX_ + width > size_) penX_ = 0, penY_ += rowHeight_, rowHeight_ = 0;
    if (penY_ + height > size_) return std::nullopt;
    const Place at{penX_, penY_};
    penX_ += width;
    rowHeight_ = std::max(rowHeight_, height);
    return at;
}

CornerMasks::~CornerMasks() {
    glDeleteTextures(1, &texture_);
}

bool CornerMasks::makeTexture() {
    if (texture_) return true;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RG8, kTextureSize, kTextureSize);
    // Corners drawn at a fraction of a pixel off the grid read between texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture_ != 0;
}

// The returned sizes are the rounded ones, so callers can draw with what was really painted.
std::optional<CornerMasks::Mask> CornerMasks::get(float radius, float outline) {
    const int r = quarters(radius), w = quarters(outline);
    for (const Entry& e : entries_)
        if (e.radiusQuarters == r && e.outlineQuarters == w) return e.mask;
    if (full_) return std::nullopt;
    const float painted = static_cast<float>(r) / 4.0f, paintedOutline = static_cast<float>(w) / 4.0f;
    const int size = maskSize(painted, paintedOutline);
    const auto at = packer_.place(size + kGap, size + kGap);
    if (!at || !makeTexture()) {
        // A texture that could not be made sets the same flag as a lack of room, so later requests
        // for new masks return early instead of trying each time.
        full_ = true;
        return std::nullopt;
    }
    paintCornerMask(painted, paintedOutline, size, texels_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are size * 2 bytes, often no multiple of GL's default alignment of 4. A size of 11
    // gives 22 bytes, which GL would otherwise step over as 24, skewing the mask.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at->x, at->y, size, size, GL_RG, GL_UNSIGNED_BYTE, texels_.data());
    Mask mask{static_cast<float>(at->x), static_cast<float>(at->y), painted, paintedOutline,
              cornerReach(painted, paintedOutline)};
    entries_.push_back({r, w, mask});
    return mask;
}

void CornerMasks::clearIfFull() {
    // The counter stops at the limit, so it cannot overflow. It also starts there, which lets the
    // first full texture be cleared at once.
    if (framesSinceClear_ < kFramesBetweenClears) ++framesSinceClear_;
    if (!full_ || framesSinceClear_ < kFramesBetweenClears) return;
    framesSinceClear_ = 0;
    full_ = false;
    // The texture itself is kept and painted over. Entries must go along with the packer's places,
    // or old keys would point at new masks.
    entries_.clear();
    packer_.clear();
}

void CornerMasks::bind(GLenum unit) const {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace platform::gl
