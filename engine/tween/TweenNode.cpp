/*
 * Turns a point in time into a loop number and a fraction of that loop, and hands both to
 * render(). goTo() clamps the position, ensureStarted() checks the target and reads the start
 * values once, and show() renders, fires callbacks and records completion. Callbacks may kill the
 * node, so killed_ is tested again before the work goes on.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void TweenNode::setTarget(const Object* target) {
    target_ = Ref<Object>(const_cast<Object*>(target));
    // Kept apart from the reference, which goes empty when the target dies: a lost target stops
    // the node, while having none lets it run.
    hasTarget_ = target != nullptr;
}

int64_t TweenNode::playedLoops() const {
    // With loops at -1 a loop of no length would never end, so it counts as one.
    if (!(loopDuration() > 0)) return 1;
    return loops < 0 ? -1 : std::max(loops, 1);
}

double TweenNode::totalDuration() const {
    const int64_t n = playedLoops();
    if (n < 0) return std::numeric_limits<double>::infinity();
    return delay + loopDuration() * static_cast<double>(n);
}

bool TweenNode::pausedInChain() const {
    if (paused) return true;
    const auto p = parent();
    return p && p->pausedInChain();
}

void TweenNode::advance(double dt) {
    if (killed_ || paused) return;
    goTo(position_ + dt);
    // onKill thus follows onComplete, and the system drops the killed node at the end of its step.
    if (completed_ && !killed_) kill(false);
}

bool TweenNode::ensureStarted(bool fireCallbacks) {
    if (hasTarget_ && !target_) {
        // The target is gone: stop without reading or writing it.
        leave();
        return false;
    }
    if (!started_) {
        // Set first, so that a call back into the node from startup() or onStart does not start it
        // twice.
        started_ = true;
        startup();
        if (fireCallbacks && onStart) onStart();
    }
    return !killed_;
}

void TweenNode::show(int64_t loop, double fraction, bool ended, bool fireCallbacks) {
    // Odd loops run backwards: loop 1 at 0.25 shows 0.75, and a yoyo of two loops ends on loop 1
    // at 1, turned to 0.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1 - fraction;
    render(loop, fraction, fireCallbacks);
    if (killed_) return;
    if (fireCallbacks && onUpdate) onUpdate();
    if (killed_) return;
    if (!ended) {
        // Moving back from the end clears completion, so onComplete can fire again on the next
        // arrival.
        completed_ = false;
    } else if (!completed_) {
        completed_ = true;
        if (fireCallbacks && onComplete) onComplete();
    }
}

void TweenNode::goTo(double position, bool fireCallbacks) {
    if (killed_) return;
    rewound_ = false;
    const double total = totalDuration();
    position_ = std::clamp(position, 0.0, total);
    if (position_ < delay) {
        // Only a sequence going back takes a started node into its delay: show its start.
        if (started_ && ensureStarted(false)) show(0, 0, false, fireCallbacks);
        return;
    }
    if (!ensureStarted(fireCallbacks)) return;
    const double length = loopDuration();
    const int64_t n = playedLoops();
    const bool ended = n >= 0 && position_ >= total;
    if (ended || !(length > 0)) {
        // The end shows the last loop in full. With two loops of 0.5 s and no delay, position 1.0
        // would otherwise give loop 2 at 0.
        show(n - 1, 1, ended, fireCallbacks);
        return;
    }
    const double t = position_ - delay;
    // With delay 0.25 and length 0.5, position 0.9 gives t 0.65, so loop 1 at fraction 0.3.
    const auto loop = static_cast<int64_t>(std::floor(t / length));
    show(loop, std::clamp(t / length - static_cast<double>(loop), 0.0, 1.0), false, fireCallbacks);
}

void TweenNode::complete() {
    if (killed_ || completed_) return;
    if (playedLoops() >= 0) {
        goTo(totalDuration());
        return;
    }
    // Without end there is no last loop: finish the one that runs.
    if (!ensureStarted(true)) return;
    const double length = loopDuration();
    const auto loop = static_cast<int64_t>(std::floor(std::max(0.0, position_ - delay) / length));
    position_ = delay + length * static_cast<double>(loop + 1);
    show(loop, 1, true, true);
}

void TweenNode::kill(bool complete) {
    if (killed_) return;
    // A completion callback may already have killed the node; leave() tests for that, so onKill
    // does not fire twice.
    if (complete) this->complete();
    leave();
}

void TweenNode::leave() {
    if (killed_) return;
    // Set before onKill runs, so a kill from inside that callback returns at once.
    killed_ = true;
    if (onKill) onKill();
}

int TweenNode::killTarget(const Object* target, bool complete) {
    if (killed_ || !isTarget(target)) return 0;
    kill(complete);
    return 1;
}

bool TweenNode::tweensTarget(const Object* target) const {
    return !killed_ && isTarget(target);
}

}  // namespace engine
