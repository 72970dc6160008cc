/*
 * Each call locks the weak node reference and does nothing when the node is gone or killed.
 * Settings are written straight into the node's fields, delay and loops only before it starts or
 * is nested, while kill() and complete() hand over to the node and may run its callbacks.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
// Delay and loops decide where a tween sits in a sequence and when it ends, so they are fixed early.
bool timingOpen(const TweenNode& n, const char* what) {
    if (!n.started() && !n.nested()) return true;
    Log::warning(std::string("tween ") + what + " ignored: the tween already plays or sits in a sequence");
    return false;
}
}  // namespace

// The lock ends on return, so the raw pointer is good only while another owner keeps the node. The
// callers here use it at once and fire no tween callbacks through it.
TweenNode* TweenHandle::live() const {
    TweenNode* n = node_.lock().get();
    return n && !n->killed() ? n : nullptr;
}

bool TweenHandle::isActive() const {
    const TweenNode* n = live();
    // Completion alone does not kill a node, so it is tested besides live().
    return n && !n->completed();
}

bool TweenHandle::isPlaying() const {
    const TweenNode* n = live();
    return n && !n->completed() && !n->pausedInChain();
}

float TweenHandle::duration(bool includeLoops) const {
    const TweenNode* n = live();
    if (!n) return 0;
    // Two loops of 0.5 s after a 0.25 s delay give 1.25, or 0.5 for one loop.
    return static_cast<float>(includeLoops ? n->totalDuration() : n->loopDuration());
}

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (TweenNode* n = live()) n->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::setLoops(int loops, LoopType type) {
    if (TweenNode* n = live(); n && timingOpen(*n, "loops")) {
        // -5 becomes -1, 0 becomes 1 and 3 stays 3.
        n->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        n->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    // A negative delay could push totalDuration() below 0, the lower bound of the clamp in goTo().
    // NaN fails the comparison too and becomes 0.
    if (TweenNode* n = live(); n && timingOpen(*n, "delay")) n->delay = seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle& TweenHandle::setUpdate(bool ignoreTimeScale) {
    if (TweenNode* n = live()) n->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

TweenHandle& TweenHandle::setTarget(const Object& target) {
    if (TweenNode* n = live()) n->setTarget(&target);
    return *this;
}

// The member pointer picks one of the node's callback fields, so the four setters share one check;
// a later call replaces the earlier callback.
TweenHandle& TweenHandle::setCallback(std::function<void()> TweenNode::*slot,
                                      std::function<void()> callback) {
    if (TweenNode* n = live()) n->*slot = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::onStart(std::function<void()> callback) {
    return setCallback(&TweenNode::onStart, std::move(callback));
}

TweenHandle& TweenHandle::onUpdate(std::function<void()> callback) {
    return setCallback(&TweenNode::onUpdate, std::move(callback));
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    return setCallback(&TweenNode::onComplete, std::move(callback));
}

TweenHandle& TweenHandle::onKill(std::function<void()> callback) {
    return setCallback(&TweenNode::onKill, std::move(callback));
}

TweenHandle& TweenHandle::pause() {
    if (TweenNode* n = live(); n && !n->nested()) n->paused = true;
    return *this;
}

TweenHandle& TweenHandle::play() {
    if (TweenNode* n = live(); n && !n->nested()) n->paused = false;
    return *this;
}

void TweenHandle::kill(bool complete) {
    // Keep the node alive through its own callbacks, which may drop the last owner.
    if (const auto n = node_.lock(); n && !n->killed()) n->kill(complete);
}

void TweenHandle::complete() {
    // Holds a shared pointer, as kill() does, because completion callbacks run inside this call.
    if (const auto n = node_.lock(); n && !n->killed()) n->complete();
}

}  // namespace engine
