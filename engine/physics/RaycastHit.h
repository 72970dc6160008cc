// What a ray cast found: the collider, the point on its surface, the surface normal there and the
// distance from the ray's origin.
#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;

    // The collider's object and transform; null once the collider is gone.
    SceneObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
