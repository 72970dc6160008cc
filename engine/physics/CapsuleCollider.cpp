/*
 * Treats a capsule as a straight spine with a radius around it, so that bounds and reach are the
 * spine's projection plus the radius. worldShape() brings the settings, scale and rotation into
 * that form and keeps it in shape_; reachOfShape() reads shape_ unchecked, so worldShape() has to
 * run first. Ray casts test the cylinder's side and a sphere at each end of the spine, and the
 * nearest hit wins.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/SameBits.h"
#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(CapsuleCollider)

namespace {
// The nearest t >= 0 at which a ray enters a sphere, for an origin outside it.
std::optional<float> raySphere(Vec3 origin, Vec3 dir, Vec3 centre, float radius) {
    // Solves for the distance at which origin + t * dir lies on the sphere, with dir of unit
    // length. A centre 5 ahead with radius 1 gives b = -5, c = 24, disc = 1 and t = 4.
    const Vec3 m = origin - centre;
    const float b = Vec3::dot(m, dir), c = Vec3::dot(m, m) - radius * radius;
    const float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t < 0) return std::nullopt;
    return t;
}
}  // namespace

const CapsuleCollider::Shape& CapsuleCollider::worldShape() const {
    const Vec3 s = absoluteScale();
    const Quat q = transform().rotation();
    // Asked again for the same rotation, scale and settings (to the bit), the capsule hands back what it
    // found.
    if (shapeKept_ && sameBits(q, shape_.rotation) && sameBits(s, shape_.scale) &&
        sameBits(radius, shape_.radius) && sameBits(height, shape_.height) && direction == shape_.direction)
        return shape_;
    // A bad axis from a template falls back to the upright capsule.
    const int axisIndex = direction >= 0 && direction <= 2 ? direction : 1;
    const Vec3 local[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float scales[3] = {s.x, s.y, s.z};
    const float along = scales[axisIndex];
    // The larger of the two cross scales sets the radius, so the capsule stays round under uneven
    // scale: radius 0.5 with scales 1 and 2 becomes 1.
    const float across = std::max(scales[(axisIndex + 1) % 3], scales[(axisIndex + 2) % 3]);
    const float r = std::fabs(radius) * across;
    // The height includes the caps, so one radius comes off each half: height 2 and radius 0.5 at
    // scale 1 leave 0.5. A height below the diameter gives 0, which makes the shape a sphere.
    const float halfSpine = std::max(0.0f, std::fabs(height) * along * 0.5f - r);
    const WorldShape shape{(q * local[axisIndex]).normalized(), halfSpine, r};
    const Vec3 extents =
        Vec3{std::fabs(shape.axis.x), std::fabs(shape.axis.y), std::fabs(shape.axis.z)} * shape.halfSpine +
        Vec3{shape.radius, shape.radius, shape.radius};
    // The false drops the kept reach, which belonged to the former shape.
    shape_ = {q, s, radius, height, direction, shape, extents, false, {}, 0};
    shapeKept_ = true;
    return shape_;
}

std::optional<Collider::RayContact> CapsuleCollider::intersectRay(Vec3 origin, Vec3 dir,
                                                                  float maxDistance) const {
    const WorldShape shape = worldShape().shape;
    const Vec3 c = worldCenter();
    // The ends of the spine, which are also the centres of the two caps.
    const Vec3 a = c - shape.axis * shape.halfSpine, b = c + shape.axis * shape.halfSpine;
    // Inside (distance to the spine within the radius): nothing, as for every shape.
    const float along = std::clamp(Vec3::dot(origin - a, shape.axis), 0.0f, 2 * shape.halfSpine);
    // With origins inside ruled out, the smaller root of each equation below is the entry point.
    if (Vec3::distance(origin, a + shape.axis * along) <= shape.radius) return std::nullopt;

    std::optional<RayContact> best;
    auto consider = [&](float t, Vec3 normal) {
        if (t >= 0 && t <= maxDistance && (!best || t < best->distance))
            best = RayContact{t, normal.normalized()};
    };
    // The cylinder's side.
    const Vec3 w = origin - a;
    // Removing the parts along the axis leaves a ray against a circle in the plane across it.
    const Vec3 dPerp = dir - shape.axis * Vec3::dot(dir, shape.axis);
    const Vec3 wPerp = w - shape.axis * Vec3::dot(w, shape.axis);
    const float qa = Vec3::dot(dPerp, dPerp);
    // A ray parallel to the axis cannot enter through the side, and a qa near zero would spoil the
    // division; the caps settle that case.
    if (qa > 1e-12f) {
        const float qb = 2 * Vec3::dot(wPerp, dPerp);
        const float qc = Vec3::dot(wPerp, wPerp) - shape.radius * shape.radius;
        const float disc = qb * qb - 4 * qa * qc;
        if (disc >= 0) {
            const float t = (-qb - std::sqrt(disc)) / (2 * qa);
            const Vec3 p = origin + dir * t;
            const float h = Vec3::dot(p - a, shape.axis);
            // The equation describes an endless cylinder, so a hit beyond either end of the spine
            // is left to the caps.
            if (h >= 0 && h <= 2 * shape.halfSpine) consider(t, p - (a + shape.axis * h));
        }
    }
    // The two caps.
    for (const Vec3& end : {a, b})
        if (auto t = raySphere(origin, dir, end, shape.radius)) consider(*t, origin + dir * *t - end);
    // Testing the caps as whole spheres does no harm: their inner halves lie within the capsule,
    // and a ray from outside meets its surface sooner.
    return best;
}

Vec3 CapsuleCollider::boundsExtents() const {
    return worldShape().extents;
}

float CapsuleCollider::reachOfShape(Vec3 dir) const {
    if (shape_.reachKept && sameBits(dir, shape_.reachAlong)) return shape_.reach;
    const WorldShape& shape = shape_.shape;
    // With a half spine and radius of 0.5 this gives 1 along the axis and 0.5 across it.
    const float r = std::fabs(Vec3::dot(dir, shape.axis)) * shape.halfSpine + shape.radius;
    shape_.reachKept = true;
    shape_.reachAlong = dir;
    shape_.reach = r;
    return r;
}

float CapsuleCollider::reach(Vec3 dir) const {
    // Called to bring shape_ up to date before it is read.
    worldShape();
    return reachOfShape(dir);
}

Vec3 CapsuleCollider::contactBounds(std::span<const Vec3> directions, float* reaches) const {
    const Shape& kept = worldShape();
    for (size_t i = 0; i < directions.size(); ++i) reaches[i] = reachOfShape(directions[i]);
    return kept.extents;
}

}  // namespace engine
