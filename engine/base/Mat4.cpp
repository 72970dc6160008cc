/*
 * Builds transform and projection matrices, combines and inverts them, and applies them to points
 * and directions. Entries are written as r(row, column), so the indices read as in written maths
 * although storage runs by column. A product a * b applies b first, which is why trs() lists its
 * factors in reverse order of effect. The point and vector functions share transform4() and differ
 * in the w they pass in and in whether they divide by the w that comes out.
 */
#include "engine/base/Mat4.h"

#include <cmath>

namespace engine {

Mat4 Mat4::identity() {
    Mat4 r;
    r(0, 0) = r(1, 1) = r(2, 2) = r(3, 3) = 1;
    return r;
}

Mat4 Mat4::translate(Vec3 t) {
    Mat4 r = identity();
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Mat4 Mat4::scale(Vec3 s) {
    Mat4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    r(3, 3) = 1;
    return r;
}

// Needs a unit quaternion: the product of a Quat and a Vec3 does not normalise, so another length
// would distort the axes.
Mat4 Mat4::rotate(Quat q) {
    // Columns are the rotated unit axes.
    const Vec3 ax = q * Vec3{1, 0, 0}, ay = q * Vec3{0, 1, 0}, az = q * Vec3{0, 0, 1};
    Mat4 r = identity();
    r(0, 0) = ax.x, r(1, 0) = ax.y, r(2, 0) = ax.z;
    r(0, 1) = ay.x, r(1, 1) = ay.y, r(2, 1) = ay.z;
    r(0, 2) = az.x, r(1, 2) = az.y, r(2, 2) = az.z;
    return r;
}

Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    return translate(t) * rotate(q) * scale(s);
}

Mat4 Mat4::perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / std::tan(fieldOfViewDegrees * kDeg2Rad * 0.5f);
    // Starts from zeros, not identity(), because r(3, 3) must stay 0: with r(3, 2) = -1 the
    // resulting w is then -z.
    Mat4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With planes 1 and 3 the two depth entries are -2 and -3: z = -1 gives (2 - 3) / 1 = -1, and
    // z = -3 gives (6 - 3) / 3 = 1.
    r(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    r(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    r(3, 2) = -1;
    return r;
}

Mat4 Mat4::ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    Mat4 r = identity();
    // Left 0 and right 10 give scale 0.2 and offset -1, so x = 10 lands on 1.
    r(0, 0) = 2 / (right - left);
    r(1, 1) = 2 / (top - bottom);
    r(2, 2) = -2 / (farPlane - nearPlane);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, col);
            r(row, col) = sum;
        }
    return r;
}

std::array<float, 4> Mat4::transform4(float x, float y, float z, float w) const {
    std::array<float, 4> r{};
    for (int row = 0; row < 4; ++row)
        r[row] = (*this)(row, 0) * x + (*this)(row, 1) * y + (*this)(row, 2) * z + (*this)(row, 3) * w;
    return r;
}

Vec3 Mat4::multiplyPoint(Vec3 p) const {
    const auto r = transform4(p.x, p.y, p.z, 1);
    const float w = r[3] != 0 ? r[3] : 1e-20f;
    return {r[0] / w, r[1] / w, r[2] / w};
}

Vec3 Mat4::multiplyPoint3x4(Vec3 p) const {
    const auto r = transform4(p.x, p.y, p.z, 1);
    return {r[0], r[1], r[2]};
}

Vec3 Mat4::multiplyVector(Vec3 v) const {
    const auto r = transform4(v.x, v.y, v.z, 0);
    return {r[0], r[1], r[2]};
}

Mat4 Mat4::transpose() const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

Mat4 Mat4::inverse() const {
    // Gauss-Jordan elimination with partial pivoting, in double for accuracy.
    double a[4][8];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            a[row][col] = (*this)(row, col);
            a[row][col + 4] = row == col ? 1 : 0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        // The limit is absolute, not relative to the size of the entries.
        if (std::fabs(a[pivot][col]) < 1e-30) return identity();
        if (pivot != col)
            for (int k = 0; k < 8; ++k) std::swap(a[pivot][k], a[col][k]);
        // Copied first, since the loop turns a[col][col] into 1 at k = col; f below is copied for
        // the same reason.
        const double d = a[col][col];
        for (int k = 0; k < 8; ++k) a[col][k] /= d;
        for (int row = 0; row < 4; ++row) {
            if (row == col) continue;
            const double f = a[row][col];
            if (f == 0) continue;
            for (int k = 0; k < 8; ++k) a[row][k] -= f * a[col][k];
        }
    }
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = static_cast<float>(a[row][col + 4]);
    return r;
}

}  // namespace engine
