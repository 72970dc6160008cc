#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

void AnimatorSystem::add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.emplace_back(&animator);
}

void AnimatorSystem::remove(Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& r) { return !r || r.get() == &animator; });
}

void AnimatorSystem::afterRoutines(World& world) {
    const float dt = world.clock().deltaTime();
    // Listeners may add or remove animators while the step runs: the step walks a copy, made in a list
    // kept from frame to frame so that it allocates nothing once it is big enough.
    std::vector<Ref<Animator>> animators = std::move(stepping_);
    animators.assign(animators_.begin(), animators_.end());
    for (const auto& ref : animators)
        if (Animator* a = ref.get(); a && !a->isDestroyPending() && a->isActiveAndEnabled()) a->advance(dt);
    animators.clear();
    stepping_ = std::move(animators);
}

}  // namespace engine
