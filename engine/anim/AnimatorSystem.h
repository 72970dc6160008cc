// The animation step of a world: after the per-frame steps and routines, every enabled animator
// advances by the frame's game time.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {

class Animator;

class AnimatorSystem : public System {
public:
    void afterRoutines(World& world) override;
    void add(Animator& animator);
    void remove(Animator& animator);

private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animator>> stepping_;  // the step's copy, kept for its room
};

}  // namespace engine
