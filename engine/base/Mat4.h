// A 4x4 matrix of floats, column-major, acting on column vectors (p' = M * p). Used for camera views
// and projections.
#pragma once

#include <array>

#include "engine/base/Math.h"

namespace engine {

struct Mat4 {
    // m[column * 4 + row]
    std::array<float, 16> m{};

    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }

    static Mat4 identity();
    static Mat4 translate(Vec3 t);
    static Mat4 scale(Vec3 s);
    static Mat4 rotate(Quat q);
    // Translation * rotation * scale: a transform's local-to-parent matrix.
    static Mat4 trs(Vec3 t, Quat q, Vec3 s);
    // OpenGL-style projections: the view looks down -z and depth maps to [-1, 1].
    static Mat4 perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
    static Mat4 ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    Mat4 operator*(const Mat4& o) const;
    // (x, y, z, w) times the matrix.
    std::array<float, 4> transform4(float x, float y, float z, float w) const;
    // A point with the projective divide.
    Vec3 multiplyPoint(Vec3 p) const;
    // A point through the affine part only (w taken as 1, no divide).
    Vec3 multiplyPoint3x4(Vec3 p) const;
    // A direction (no translation).
    Vec3 multiplyVector(Vec3 v) const;
    Mat4 transpose() const;
    // The inverse; the identity when the matrix is singular.
    Mat4 inverse() const;
    bool operator==(const Mat4&) const = default;
};

}  // namespace engine
