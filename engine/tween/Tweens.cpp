/*
 * Forwards kills and questions to the current world's tween system, after swapping a rectangle or
 * transform for its scene object, the target its tweens carry. Without a current world or a tween
 * system the calls return 0 or false.
 */
#include "engine/tween/Tweens.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
TweenSystem* currentSystem() {
    return World::hasCurrent() ? World::current().findSystem<TweenSystem>() : nullptr;
}

// A rectangle is its object's transform, so its tweens are the object's.
const Object* targetOf(const Object* target) {
    // A null target makes the cast give null and passes through unchanged; the system answers 0 or
    // false for it.
    if (const auto* rect = dynamic_cast<const RectTransform*>(target)) return &rect->gameObject();
    return target;
}
}  // namespace

int Tweens::kill(const Object* target, bool complete) {
    TweenSystem* s = currentSystem();
    return s ? s->kill(targetOf(target), complete) : 0;
}

int Tweens::kill(const Transform& target, bool complete) {
    return kill(&target.sceneObject(), complete);
}

bool Tweens::isTweening(const Object* target) {
    const TweenSystem* s = currentSystem();
    return s && s->isTweening(targetOf(target));
}

bool Tweens::isTweening(const Transform& target) {
    return isTweening(&target.sceneObject());
}

int Tweens::killAll(bool complete) {
    TweenSystem* s = currentSystem();
    return s ? s->killAll(complete) : 0;
}

int Tweens::playingCount() {
    const TweenSystem* s = currentSystem();
    return s ? s->playingCount() : 0;
}

}  // namespace engine
