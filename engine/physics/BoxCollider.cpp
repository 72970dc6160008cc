/*
 * Treats a box as three unit axes with a half size along each and answers ray, bounds and reach
 * queries from them. worldAxes() works these out and keeps them; reachOfAxes() reads the kept
 * values unchecked, so worldAxes() has to run first. The const methods write this cache without a
 * lock, so one box is to be queried from one thread at a time.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <limits>

#include "engine/base/SameBits.h"
#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(BoxCollider)

const BoxCollider::Axes& BoxCollider::worldAxes() const {
    const Quat q = transform().rotation();
    const Vec3 s = absoluteScale();
    // Asked again for the same rotation, scale and size (to the bit), the box hands back what it found.
    if (!axesKept_ || !sameBits(q, axes_.rotation) || !sameBits(s, axes_.scale) ||
        !sameBits(size, axes_.size)) {
        axes_.rotation = q;
        axes_.scale = s;
        axes_.size = size;
        axes_.axes[0] = q * Vec3{1, 0, 0};
        axes_.axes[1] = q * Vec3{0, 1, 0};
        axes_.axes[2] = q * Vec3{0, 0, 1};
        // A negative size counts by its absolute value: -2 at scale 3 gives 2 * 3 * 0.5 = 3.
        axes_.half[0] = std::fabs(size.x) * s.x * 0.5f;
        axes_.half[1] = std::fabs(size.y) * s.y * 0.5f;
        axes_.half[2] = std::fabs(size.z) * s.z * 0.5f;
        // Sums what each half axis covers along world x, y and z. A cube of size 2 turned 45
        // degrees about z gets 0.707 + 0.707 = 1.414 in x and y, and 1 in z.
        Vec3 e{};
        for (int i = 0; i < 3; ++i)
            e += Vec3{std::fabs(axes_.axes[i].x), std::fabs(axes_.axes[i].y), std::fabs(axes_.axes[i].z)} *
                 axes_.half[i];
        axes_.extents = e;
        // The kept reach was worked out from the old axes.
        axes_.reachKept = false;
        axesKept_ = true;
    }
    return axes_;
}

std::optional<Collider::RayContact> BoxCollider::intersectRay(Vec3 origin, Vec3 direction,
                                                              float maxDistance) const {
    const Axes& box = worldAxes();
    const Vec3(&axes)[3] = box.axes;
    const float(&half)[3] = box.half;
    const Vec3 rel = origin - worldCenter();
    // Slabs along the box's own axes.
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    // The axis of the latest entry is the face the ray comes in through, and so gives the normal.
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        const float o = Vec3::dot(rel, axes[i]), d = Vec3::dot(direction, axes[i]);
        // The ray runs parallel to this pair of faces, so dividing by d is no use: it lies between
        // them or misses the box.
        if (std::fabs(d) < 1e-12f) {
            if (o < -half[i] || o > half[i]) return std::nullopt;
            continue;
        }
        // With half 1, o = -3 and d = 1 give t0 = 2 and t1 = 4. From the other side, o = 3 and d =
        // -1 give 4 and 2, which are swapped, and the normal then points along the positive axis.
        float t0 = (-half[i] - o) / d, t1 = (half[i] - o) / d;
        float sign = -1;  // entering through the lower face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        leave = std::min(leave, t1);
        // The ray would leave one pair of faces before entering another, so it misses.
        if (enter > leave) return std::nullopt;
    }
    // A negative enter means that the origin is inside the box or the box lies behind it.
    if (enterAxis < 0 || enter < 0 || enter > maxDistance) return std::nullopt;
    return RayContact{enter, axes[enterAxis] * enterSign};
}

Vec3 BoxCollider::boundsExtents() const {
    return worldAxes().extents;
}

float BoxCollider::reachOfAxes(Vec3 direction) const {
    if (axes_.reachKept && sameBits(direction, axes_.reachAlong)) return axes_.reach;
    float r = 0;
    // The distance to the farthest corner along the direction: half sizes of 0.5 and direction
    // (0.6, 0.8, 0) give 0.3 + 0.4 = 0.7.
    for (int i = 0; i < 3; ++i) r += std::fabs(Vec3::dot(direction, axes_.axes[i])) * axes_.half[i];
    axes_.reachKept = true;
    axes_.reachAlong = direction;
    axes_.reach = r;
    return r;
}

float BoxCollider::reach(Vec3 direction) const {
    // Called to bring axes_ up to date before it is read.
    worldAxes();
    return reachOfAxes(direction);
}

Vec3 BoxCollider::contactBounds(std::span<const Vec3> directions, float* reaches) const {
    const Axes& box = worldAxes();
    for (size_t i = 0; i < directions.size(); ++i) reaches[i] = reachOfAxes(directions[i]);
    return box.extents;
}

}  // namespace engine
