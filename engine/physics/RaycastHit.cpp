/*
 * Both accessors look up the collider afresh on each call and test it before use, since a kept hit
 * can outlive it.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

}  // namespace engine
