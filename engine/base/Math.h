// Small vector, rotation and colour types shared by the scene, interface and physics.
#pragma once

#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    // Exact comparison of each component, with no tolerance; a NaN makes a vector unequal to
    // itself.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    // Written by hand in the form FIELDS generates, which is enough for isReflected to detect the
    // type. The strings are the field names visitors receive, so changing one changes the key
    // under which a value is read or saved.
    template <class V>
    void visitFields(V&& v) {
        v("x", x);
        v("y", y);
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Deliberately not explicit in effect: a Vec2 can be passed wherever a Vec3 is expected and
    // lands on the plane z = 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // Vectors of length 1e-12 or less become the zero vector instead of being divided, so callers
    // must not count on a unit result. A NaN length fails the comparison and gives zero as well.
    Vec3 normalized() const {
        const float l = length();
        return l > 1e-12f ? *this / l : Vec3{};
    }
    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments sets the sign: cross(right(), up()) is (0, 0, 1), which is forward().
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    // t is not clamped: going from 0 to 10 with t = 1.5 gives 15.
    static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    template <class V>
    void visitFields(V&& v) {
        v("x", x);
        v("y", y);
        v("z", z);
    }
};

// A rotation with the vector part in x, y, z and the scalar part in w; the default is no rotation.
// Rotating a vector and inverse() both assume unit length, and no member restores it, so rounding
// can build up over long chains of products.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat identity() { return {}; }
    // Rotation by Euler angles in degrees, applied z, then x, then y.
    static Quat euler(Vec3 degrees) {
        const float hx = degrees.x * kDeg2Rad * 0.5f, hy = degrees.y * kDeg2Rad * 0.5f,
                    hz = degrees.z * kDeg2Rad * 0.5f;
        const Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
        const Quat qy{0, std::sin(hy), 0, std::cos(hy)};
        const Quat qz{0, 0, std::sin(hz), std::cos(hz)};
        // The rightmost factor acts first. With degrees (0, 90, 0) only qy matters, and it turns
        // forward (0, 0, 1) into right (1, 0, 0).
        return qy * qx * qz;
    }
    Vec3 eulerAngles() const {
        // Inverse of euler(): y * x * z order.
        const float sinx = 2 * (w * x - y * z);
        // Rounding can push sinx slightly past 1, where asin would return NaN. Since asin stays
        // within -90 to 90 degrees, the result may be another triple for the same rotation:
        // euler({120, 0, 0}) reads back as about (60, 180, 180).
        float ax = std::fabs(sinx) >= 1 ? std::copysign(kPi / 2, sinx) : std::asin(sinx);
        float ay = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
        float az = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
        auto wrap = [](float deg) {
            // fmod keeps the sign of its argument, so -30 stays -30 here and becomes 330 below.
            deg = std::fmod(deg, 360.0f);
            return deg < 0 ? deg + 360.0f : deg;
        };
        return {wrap(ax * kRad2Deg), wrap(ay * kRad2Deg), wrap(az * kRad2Deg)};
    }
    // The product applies o first and then this rotation; swapping the factors generally gives a
    // different rotation.
    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Vec3 operator*(Vec3 v) const {
        const Vec3 u{x, y, z};
        // Holds twice the cross product so that both remaining terms can reuse it, which avoids
        // building a matrix or a second quaternion product.
        const Vec3 t = Vec3::cross(u, v) * 2.0f;
        return v + t * w + Vec3::cross(u, t);
    }
    // Negating the vector part inverts a unit quaternion only; there is no division by the squared
    // length.
    constexpr Quat inverse() const { return {-x, -y, -z, w}; }
    constexpr bool operator==(const Quat&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Alpha is blended like the other channels and t is not clamped. Halfway from white() to
    // clear() is (0.5, 0.5, 0.5, 0.5), so the colour darkens as it fades.
    static constexpr Color lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    template <class V>
    void visitFields(V&& v) {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }
};

// NaN fails both comparisons and is returned unchanged.
inline float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// Also extrapolates outside 0 to 1; at t = 1 rounding can leave the result slightly off b.
inline float lerpf(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace engine
