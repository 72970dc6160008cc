#include "engine/tween/Tweens.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
TweenSystem* currentSystem() {
    return World::hasCurrent() ? World::current().findSystem<TweenSystem>() : nullptr;
}
}  // namespace

int Tweens::kill(const Object* target, bool complete) {
    TweenSystem* s = currentSystem();
    return s ? s->kill(target, complete) : 0;
}

int Tweens::kill(const Transform& target, bool complete) {
    return kill(&target.sceneObject(), complete);
}

bool Tweens::isTweening(const Object* target) {
    const TweenSystem* s = currentSystem();
    return s && s->isTweening(target);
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
