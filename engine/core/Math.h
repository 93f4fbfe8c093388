// Small value types for positions, sizes and colours shared by the whole engine layer.
#pragma once

#include <cmath>

namespace gx {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  // Exact comparison of floats: values that differ by a rounding step are unequal, and NaN equals
  // nothing.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected and lies at z 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 scaleBy(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
  static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  // Colours in data files are written as "#RRGGBB" or "#RRGGBBAA".
  static Color fromHex(unsigned rgba) {
    // Red is in the top byte and alpha in the lowest, so 0xFF8000FF gives r 1, g 128/255, b 0, a
    // 1. A six-digit colour needs its alpha byte appended before it comes here.
    return {((rgba >> 24) & 255) / 255.f, ((rgba >> 16) & 255) / 255.f, ((rgba >> 8) & 255) / 255.f,
            (rgba & 255) / 255.f};
  }
};

// An axis-aligned box in the xy plane; used for rendered bounds and hit tests.
struct Bounds {
  Vec3 min, max;
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  Vec3 extents() const { return size() * 0.5f; }
  // Edges count as inside and z is ignored. Each min must not exceed its max, or no point matches.
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

constexpr float kDeg2Rad = 3.14159265358979323846f / 180.f;

// A 2D affine map with z carried through: the transform of one object in the tree.
struct Affine {
  // x' = a*x + b*y + tx ; y' = c*x + d*y + ty ; z' = sz*z + tz
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;
  // Scales first, then rotates, then moves. With t (5, 0), 90 degrees and scale (2, 1), the point
  // (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
  static Affine trs(Vec3 t, float rotDeg, Vec3 s) {
    float cs = std::cos(rotDeg * kDeg2Rad), sn = std::sin(rotDeg * kDeg2Rad);
    return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, t.x, t.y, s.z, t.z};
  }
  // The right-hand map is applied first: (A * B).apply(p) equals A.apply(B.apply(p)) up to
  // rounding. A parent therefore goes on the left of its child.
  Affine operator*(const Affine& o) const {
    return {a * o.a + b * o.c,        a * o.b + b * o.d,        c * o.a + d * o.c, c * o.b + d * o.d,
            a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty, sz * o.sz,         sz * o.tz + tz};
  }
  Vec3 apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, sz * p.z + tz}; }
  // Leaves out the translation, as directions and offsets do not depend on where the origin is.
  Vec3 applyVector(Vec3 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y, sz * v.z}; }
  Affine inverse() const {
    float det = a * d - b * c;
    // A zero scale on x or y makes the determinant 0; the tiny value avoids dividing by zero,
    // though the map then has no true inverse.
    if (det == 0) det = 1e-12f;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // A flat z scale inverts to 0, so each z then maps to 0.
    float isz = sz == 0 ? 0 : 1 / sz;
    // The translation is the negated old one sent through the inverted matrix. With a 2 and tx 5,
    // 1 maps to 7; back, 7 * 0.5 - 2.5 is 1.
    return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty), isz, -tz * isz};
  }
};

}  // namespace gx
