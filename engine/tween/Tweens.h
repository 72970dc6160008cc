// Finding tweens by target in the current world: kill every tween of an object, ask whether it has any.
// Transform tweens (position, scale, rotation, anchored position) have the scene object as target, and
// a rectangle transform given as target stands for its object; colour and alpha tweens have the
// interface part they colour.
#pragma once

#include "engine/scene/Ref.h"

namespace engine {

class Transform;

struct Tweens {
    // Kills the tweens of `target`, nested ones included (their sequence plays on); `complete` first
    // jumps each to its end and fires its completion. How many were killed.
    static int kill(const Object* target, bool complete = false);
    static int kill(const Transform& target, bool complete = false);
    template <class T>
    static int kill(const Ref<T>& target, bool complete = false) {
        return kill(static_cast<const Object*>(target.get()), complete);
    }

    static bool isTweening(const Object* target);
    static bool isTweening(const Transform& target);

    // Every tween of the current world.
    static int killAll(bool complete = false);
    // Top-level tweens and sequences in play.
    static int playingCount();
};

}  // namespace engine
