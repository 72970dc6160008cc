// A light handle to a tween or sequence. It never dangles: once the tween has ended (completed, killed,
// or its target destroyed) every call does nothing and isActive() is false.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/TweenNode.h"

namespace engine {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenNode> node) : node_(std::move(node)) {}

    // Still in play (not completed, killed or stopped by its target's end).
    bool isActive() const;
    // In play and not paused.
    bool isPlaying() const;
    // Seconds with every loop and the delay (infinity without end), or of one loop; 0 once ended.
    float duration(bool includeLoops = true) const;

    TweenHandle& setEase(Ease ease);
    // `loops` -1 plays without end; 0 counts as 1. Fixed once the tween plays or sits in a sequence.
    TweenHandle& setLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds before the first loop. Fixed once the tween plays or sits in a sequence.
    TweenHandle& setDelay(float seconds);
    // True: advance by real time, unaffected by the time scale (nested tweens follow their sequence).
    TweenHandle& setUpdate(bool ignoreTimeScale);
    // The object whose tweens Tweens::kill finds, and whose destruction stops this one.
    TweenHandle& setTarget(const Object& target);
    TweenHandle& onStart(std::function<void()> callback);
    TweenHandle& onUpdate(std::function<void()> callback);
    TweenHandle& onComplete(std::function<void()> callback);
    TweenHandle& onKill(std::function<void()> callback);
    // Holds and resumes a top-level tween; a nested tween follows its sequence.
    TweenHandle& pause();
    TweenHandle& play();

    // Ends the tween; `complete` first jumps to its end and fires its completion.
    void kill(bool complete = false);
    // Jumps to the end and completes (a top-level tween then leaves play).
    void complete();

    std::shared_ptr<TweenNode> node() const { return node_.lock(); }

protected:
    // The node while it is in play.
    TweenNode* live() const;
    TweenHandle& setCallback(std::function<void()> TweenNode::*slot, std::function<void()> callback);

    std::weak_ptr<TweenNode> node_;
};

}  // namespace engine
