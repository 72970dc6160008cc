// Advances every top-level tween and sequence once a frame, in the world's tween slot (after routines
// and delayed calls, before the late per-frame steps), by the frame's game delta or, for tweens set to
// ignore the time scale, by its real delta.
//
// When a new tween starts: a tween made before a frame's tween step (in a per-frame step, a routine, or
// between frames) takes part in that step and is advanced by that frame's whole delta. A tween made
// inside the tween step itself (in a tween callback) waits for the next frame's step, so a callback
// never advances the tween it has just made.
//
// A callback that throws is logged and stops its tween; the other tweens go on.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/TweenNode.h"

namespace engine {

class TweenSystem : public System {
public:
    ~TweenSystem() override;

    void afterRoutines(World& world) override;

    // Puts a node into play (called by Tween).
    void add(std::shared_ptr<TweenNode> node);
    // Kills every tween of `target`, nested ones included; how many.
    int kill(const Object* target, bool complete);
    bool isTweening(const Object* target) const;
    int killAll(bool complete);
    // Top-level tweens and sequences in play.
    int playingCount() const;

private:
    // The top-level nodes in play, made-during-the-step ones included.
    std::vector<std::shared_ptr<TweenNode>> snapshot() const;
    static bool inPlay(const TweenNode& n) { return !n.killed() && !n.nested(); }

    std::vector<std::shared_ptr<TweenNode>> nodes_;
    std::vector<std::shared_ptr<TweenNode>> madeDuringStep_;
    bool stepping_ = false;
};

}  // namespace engine
