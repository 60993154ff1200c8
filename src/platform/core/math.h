// Small value types for positions, rotations, colours and transforms.
//
// The world is left-handed: x to the right, y up, z forward. A camera looks along its own +z.
// Euler angles are degrees about x, y and z, applied as z first, then x, then y.
#pragma once

#include <cmath>

namespace platform {

inline constexpr float kPi = 3.1415927f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    Vec3& operator-=(Vec3 b) { return *this = *this - b; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
};

inline float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 a) {
    return std::sqrt(dot(a, a));
}
inline Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// The unit vector along a, or zero when a is (nearly) zero, as game code expects of a direction.
inline Vec3 normalized(Vec3 a) {
    float len = length(a);
    return len > 1e-5f ? a / len : Vec3{};
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend bool operator==(Color x, Color y) = default;
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat axisAngle(Vec3 axis, float degrees);
    // Rotation by Euler angles in degrees: about z first, then x, then y.
    static Quat euler(Vec3 degrees);
    static Quat yaw(float degrees) { return axisAngle({0, 1, 0}, degrees); }
    // Euler angles in degrees (each in [0, 360)) that give this rotation.
    Vec3 eulerAngles() const;
    // Heading in degrees of the rotated +z axis, measured from +z towards +x.
    float yawDegrees() const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Vec3 rotate(Vec3 v) const;
    friend Quat operator*(Quat a, Quat b);
    friend bool operator==(Quat a, Quat b) = default;
};

// Column-major 4x4 matrix, as GL expects it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
    static Mat4 perspective(float fovYDegrees, float aspect, float near, float far);
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformVector(Vec3 v) const;
    Mat4 inverse() const;
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

inline float clamp01(float t) {
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}
// a + (b - a) * t with t clamped to 0..1, in single precision.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

}  // namespace platform
