// What tweens and sequences share: timing (delay, loops), the target whose life bounds them, callbacks,
// and the moves to a point in time, to the end and out of play. Game code holds a TweenHandle, never a
// node; nodes belong to the tween system (top level) or to the sequence they were put in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

// How a looping tween begins its next loop: from the start again, or back the way it came.
NAMED_ENUM(LoopType, int, Restart, Yoyo)

// The curve of a single tween that sets none of its own; sequences default to Linear.
inline constexpr Ease kDefaultTweenEase = Ease::OutQuad;

class TweenNode : public std::enable_shared_from_this<TweenNode> {
public:
    virtual ~TweenNode() = default;

    // Settings; delay and loops are fixed once the node plays or sits in a sequence.
    float delay = 0;
    int loops = 1;  // -1 plays without end
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultTweenEase;
    bool ignoreTimeScale = false;  // advance by real time, unaffected by the time scale
    bool paused = false;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    void setTarget(const Object* target);
    bool hasTarget() const { return hasTarget_; }
    bool isTarget(const Object* target) const { return target && hasTarget_ && target_.get() == target; }

    // Seconds of one loop.
    virtual double loopDuration() const = 0;
    // Loops that actually play (-1 without end); a loop of no length plays once.
    int64_t playedLoops() const;
    // Delay and every loop; infinity for a node that loops without end.
    double totalDuration() const;

    double position() const { return position_; }
    bool started() const { return started_; }
    bool completed() const { return completed_; }
    bool killed() const { return killed_; }
    bool nested() const { return nested_; }
    std::shared_ptr<TweenNode> parent() const { return parent_.lock(); }
    // Paused here or in an enclosing sequence.
    bool pausedInChain() const;

    // Advances a top-level node by `dt` seconds; a node that completes leaves play.
    void advance(double dt);
    // Shows the node `position` seconds after it began (delay included), clamped to its length.
    void goTo(double position, bool fireCallbacks = true);
    // Jumps to the end (of the running loop, for a node without end) and fires completion.
    void complete();
    // Leaves play; `complete` first jumps to the end and fires completion.
    void kill(bool complete);
    // Kills this node when the target is its own, or the nested nodes of that target; how many.
    virtual int killTarget(const Object* target, bool complete);
    // Whether this node, or a nested node still playing, tweens that target.
    virtual bool tweensTarget(const Object* target) const;

protected:
    // Reads the start values, once, when the node first plays (after its delay).
    virtual void startup() {}
    // Shows loop `loop` at `fraction` of its length (already turned for the way back of a yoyo).
    virtual void render(int64_t loop, double fraction, bool fireCallbacks) = 0;

private:
    friend class SequenceNode;
    bool ensureStarted(bool fireCallbacks);
    void show(int64_t loop, double fraction, bool ended, bool fireCallbacks);
    void leave();

    Ref<Object> target_;
    bool hasTarget_ = false;
    std::weak_ptr<TweenNode> parent_;
    bool nested_ = false;
    double position_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool rewound_ = false;  // taken back to its start by a restarting sequence, to be played again
};

}  // namespace engine
