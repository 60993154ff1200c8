/*
 * Implements quaternion and 4x4 matrix arithmetic for column vectors: translation sits in column
 * 3, and a * b applies b first. Public angles are in degrees and become radians only around the
 * trigonometric calls. euler() and eulerAngles() must keep the same axis order, and eulerAngles()
 * reads its angles from the matrix that trs() builds. rotate() and trs() expect unit quaternions,
 * since neither normalises.
 */
#include "platform/core/math.h"

namespace platform {

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    Vec3 n = normalized(axis);
    // Half the angle, because rotating a vector applies the quaternion on both sides: 90 degrees
    // about y gives (0, 0.707, 0, 0.707).
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
    // The rightmost factor acts first: a vector turns about z, then x, then y.
    return axisAngle({0, 1, 0}, d.y) * axisAngle({1, 0, 0}, d.x) * axisAngle({0, 0, 1}, d.z);
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    // Equals q * v * conjugate(q) for a unit q, using two cross products. For 90 degrees about y
    // and v = (0, 0, 1), t is (1.414, 0, 0) and the result is (1, 0, 0).
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

float Quat::yawDegrees() const {
    // Yaw is the heading of the rotated +z axis in the xz plane: 0 along +z, 90 along +x. The
    // result lies in -180..180, whereas eulerAngles() reports 0..360.
    Vec3 f = rotate({0, 0, 1});
    return std::atan2(f.x, f.z) * kRadToDeg;
}

static float wrap360(float deg) {
    // fmod keeps the sign of its input: -450 gives -90, which becomes 270.
    float r = std::fmod(deg, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): R = Ry * Rx * Rz, so R[1][2] = -sin(x).
    Mat4 r = Mat4::trs({}, *this, {1, 1, 1});
    float sx = -r.at(1, 2);
    // Rounding can push the value just past 1, where asin would return NaN.
    sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
    float ax = std::asin(sx);
    float ay, az;
    if (std::fabs(sx) < 0.9999f) {
        ay = std::atan2(r.at(0, 2), r.at(2, 2));
        az = std::atan2(r.at(1, 0), r.at(1, 1));
    } else {
        // Within about 0.8 degrees of x = 90 or -90, y and z turn about the same axis and only
        // their combination can be recovered. z is set to 0 and y takes the whole turn: euler
        // angles (90, 30, 10) come back as (90, 20, 0).
        ay = std::atan2(-r.at(2, 0), r.at(0, 0));
        az = 0;
    }
    return {wrap360(ax * kRadToDeg), wrap360(ay * kRadToDeg), wrap360(az * kRadToDeg)};
}

Mat4 Mat4::trs(Vec3 p, Quat q, Vec3 s) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    // Each rotation column carries one scale factor, so a point is scaled, then rotated, then
    // moved. Row 3 is not written and keeps Mat4's default.
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.at(1, 0) = (2 * (xy + wz)) * s.x;
    r.at(2, 0) = (2 * (xz - wy)) * s.x;
    r.at(0, 1) = (2 * (xy - wz)) * s.y;
    r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.at(2, 1) = (2 * (yz + wx)) * s.y;
    r.at(0, 2) = (2 * (xz + wy)) * s.z;
    r.at(1, 2) = (2 * (yz - wx)) * s.z;
    r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(0, 3) = p.x;
    r.at(1, 3) = p.y;
    r.at(2, 3) = p.z;
    return r;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float near, float far) {
    // Maps view space (looking along +z) to clip space with depth in -1..1.
    float f = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
    Mat4 r;
    for (float& v : r.m) v = 0;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // near and far must differ. With near 1 and far 3 this is 2 and the next term -3: z = 1 gives
    // -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
    r.at(2, 2) = (far + near) / (far - near);
    r.at(2, 3) = -2 * far * near / (far - near);
    // Puts view-space z into clip w, so the later divide by w shrinks distant points.
    r.at(3, 2) = 1;
    return r;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, col);
            r.at(row, col) = s;
        }
    return r;
}

// Takes w as 1 and ignores row 3, so no perspective divide happens; it suits matrices from trs(),
// not from perspective().
Vec3 Mat4::transformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out column 3, so translation has no effect; scale still changes the length.
Vec3 Mat4::transformVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

// Divides the adjugate by the determinant. The flat indices work for row or column storage alike,
// because the inverse of a transpose is the transpose of the inverse.
Mat4 Mat4::inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first four elements, reusing cofactors already computed above.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A scale of 0 on one axis, for example, has no inverse; the caller then gets a default Mat4,
    // with no error signal.
    if (det == 0) return r;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * invDet;
    return r;
}

}  // namespace platform
