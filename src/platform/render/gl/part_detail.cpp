#include "platform/render/gl/part_detail.h"

#include <algorithm>

#include "platform/render/gl/frustum.h"

namespace platform::gl {

namespace {

// A part whose size is below this share of its depth (at the level camera's field of view, about
// 11 pixels across on a 720-pixel-high picture) shows no facets at 8 segments; one below the
// coarse share (about 25 pixels across) none at 12; one below the medium share (about 50 pixels
// across) none at 16; one below the speck share (about 5 pixels across) none at 6; one below the
// dot share (about 2.5 pixels across) none at 4.
constexpr float kDotShare = 0.0035f;
constexpr float kSpeckShare = 0.007f;
constexpr float kTinyShare = 0.015f;
constexpr float kCoarseShare = 0.035f;
constexpr float kMediumShare = 0.07f;
// How much deeper an animated part's facets may be than a still part's.
constexpr float kAnimatedFacets = 1.5f;

// The size that sets how finely a part is divided. Round shapes made by turning a profile about
// their y axis (capsules, cylinders, cones, rings, discs) need their segments for the circle across
// that axis alone: a capsule's rings are all in its round ends, so a long thin arm needs no more of
// them than its thickness does. Other shapes go by their longest axis.
float detailSize(Shape shape, const Mat4& model) {
    switch (shape) {
        case Shape::Capsule:
        case Shape::Cylinder:
        case Shape::Cone:
        case Shape::Torus:
        case Shape::Disc:
        case Shape::Band:
            return std::max(columnLength(model, 0), columnLength(model, 2));
        default:
            return boundingRadius(model);
    }
}

}  // namespace

MeshDetail partDetail(Shape shape, const Mat4& model, float depth, PartMotion motion) {
    if (motion == PartMotion::Animated) depth *= kAnimatedFacets;
    const float size = detailSize(shape, model);
    if (size < kDotShare * depth) return MeshDetail::Dot;
    if (size < kSpeckShare * depth) return MeshDetail::Speck;
    if (size < kTinyShare * depth) return MeshDetail::Tiny;
    if (size < kCoarseShare * depth) return MeshDetail::Coarse;
    return size < kMediumShare * depth ? MeshDetail::Medium : MeshDetail::Full;
}

}  // namespace platform::gl
