/*
 * Plays a sorted list of nested tweens and callbacks as one tween. render() turns loop and
 * fraction into a timeline time and catches up on the loops passed since the last step. play()
 * covers one stretch within a loop, stopping at each callback, and showTweens() sets the nested
 * tweens for each stop. shownLoop_ and shownTime_ remember how far the timeline has been shown, so
 * each step continues from there.
 */
#include "engine/tween/SequenceNode.h"

#include <algorithm>

namespace engine {

namespace {
// More loops than this passed in one step are skipped rather than played one by one.
constexpr int64_t kMaxLoopsPerStep = 1000;
}  // namespace

// upper_bound puts an item behind those of equal time, which keeps the order of placing.
void SequenceNode::insertItem(Item item) {
    const auto at = std::upper_bound(items_.begin(), items_.end(), item.time,
                                     [](double t, const Item& i) { return t < i.time; });
    lastStart_ = item.time;
    items_.insert(at, std::move(item));
}

bool SequenceNode::place(double time, const std::shared_ptr<TweenNode>& tween) {
    // The isOrInside() test keeps a sequence from being placed in itself or in one it contains,
    // which would make the nesting endless.
    if (!tween || tween->killed() || tween->nested() || tween->started() || isOrInside(tween.get()))
        return false;
    // Must come before totalDuration() is read for end_ below.
    if (tween->loops < 0) tween->loops = 1;  // a timeline has an end
    time = std::max(0.0, time);
    tween->parent_ = weak_from_this();
    tween->nested_ = true;
    // An item may lie inside the timeline: one at 1 lasting 2 leaves an end of 5 as it is.
    end_ = std::max(end_, time + tween->totalDuration());
    insertItem({time, tween, {}});
    return true;
}

void SequenceNode::placeCallback(double time, std::function<void()> callback) {
    time = std::max(0.0, time);
    end_ = std::max(end_, time);
    insertItem({time, nullptr, std::move(callback)});
}

void SequenceNode::extend(double seconds) {
    // A join after a pause starts together with the pause: with an end of 3 and a pause of 2, it
    // starts at 3 and the end becomes 5.
    lastStart_ = end_;
    end_ += std::max(0.0, seconds);
}

bool SequenceNode::isOrInside(const TweenNode* node) const {
    if (node == this) return true;
    const auto p = parent();
    return p && static_cast<const SequenceNode&>(*p).isOrInside(node);
}

void SequenceNode::render(int64_t loop, double fraction, bool fireCallbacks) {
    // The clamp keeps back and elastic eases on the timeline: at a length of 4, an eased 1.1 gives
    // 4, not 4.4.
    const double time = std::clamp(end_ * evaluateEase(ease, static_cast<float>(fraction)), 0.0, end_);
    const bool yoyo = loopType == LoopType::Yoyo;
    if (loop < shownLoop_) {
        // Taken back by an enclosing sequence.
        rewind();
        shownLoop_ = loop;
        // Odd loops of a yoyo run backwards, so they begin at the end.
        shownTime_ = yoyo && loop % 2 == 1 ? end_ : -1;
    }
    // A gap of 1000 loops is still played through; at 1001 the timeline jumps to the start of the
    // new loop, and the callbacks between do not fire.
    if (loop - shownLoop_ > kMaxLoopsPerStep) {
        rewind();
        shownLoop_ = loop;
        shownTime_ = yoyo && loop % 2 == 1 ? end_ : -1;
    }
    while (shownLoop_ < loop) {
        const double loopEnd = yoyo && shownLoop_ % 2 == 1 ? 0 : end_;
        play(shownTime_, loopEnd, fireCallbacks);
        if (killed()) return;
        ++shownLoop_;
        if (yoyo) {
            // The next loop sets out from the turning point. As play() leaves out its starting
            // time, a callback right at the turn fires once, not twice.
            shownTime_ = loopEnd;
        } else {
            rewind();
            shownTime_ = -1;
        }
    }
    play(shownTime_, time, fireCallbacks);
    // Taken back to the start without callbacks (an enclosing sequence restarting): the start's
    // callbacks fire again when it plays on.
    if (!fireCallbacks && time <= 0) shownTime_ = -1;
}

void SequenceNode::play(double from, double to, bool fireCallbacks) {
    // Callbacks split the range, so that each one sees the tweens as they stand at its time.
    if (to >= from) {
        for (size_t i = 0; i < items_.size() && !killed(); ++i) {
            const Item& item = items_[i];
            if (item.time > to) break;
            // `from` is left out and `to` counts: a callback at 0.5 fires in the step from 0.4 to
            // 0.5 and not again from 0.5 to 0.6.
            if (!item.callback || !(from < item.time)) continue;
            showTweens(item.time, true, fireCallbacks);
            if (fireCallbacks && !killed()) item.callback();
        }
    } else {
        for (size_t i = items_.size(); i-- > 0 && !killed();) {
            const Item& item = items_[i];
            if (!item.callback || item.time >= from || item.time < to) continue;
            showTweens(item.time, false, fireCallbacks);
            if (fireCallbacks && !killed()) item.callback();
        }
    }
    if (!killed()) showTweens(to, to >= from, fireCallbacks);
    shownTime_ = to;
}

void SequenceNode::showTweens(double time, bool forward, bool fireCallbacks) {
    const auto showOne = [&](TweenNode& tween, double start) {
        if (tween.killed()) return;
        if (forward) {
            if (time < start) return;
            // A tween passed over in one step still lands on its end: with start 1 and duration 2,
            // a time of 5 gives 2.
            const double local = std::min(time - start, tween.totalDuration());
            // A tween that is new or rewound is shown even if its position already matches, as
            // both may be 0.
            if (!tween.started() || tween.rewound_ || local != tween.position())
                tween.goTo(local, fireCallbacks);
        } else if (tween.started()) {
            // Going back, a tween whose start lies after `time` is held at 0, its start values.
            const double local = std::clamp(time - start, 0.0, tween.totalDuration());
            if (local != tween.position()) tween.goTo(local, fireCallbacks);
        }
    };
    if (forward) {
        for (size_t i = 0; i < items_.size() && !killed(); ++i)
            if (items_[i].tween) showOne(*items_[i].tween, items_[i].time);
    } else {
        // Backwards, later items go first, so where two tweens share a property the earlier one
        // writes last.
        for (size_t i = items_.size(); i-- > 0 && !killed();)
            if (items_[i].tween) showOne(*items_[i].tween, items_[i].time);
    }
}

void SequenceNode::rewind() {
    for (size_t i = items_.size(); i-- > 0;) {
        TweenNode* tween = items_[i].tween.get();
        if (tween && !tween->killed() && tween->started()) {
            // In reverse order too, so that the earliest tween of a property has the last word on
            // its start value.
            tween->goTo(0, false);
            tween->rewound_ = true;
        }
    }
    shownTime_ = -1;
}

int SequenceNode::killTarget(const Object* target, bool complete) {
    if (killed()) return 0;
    if (isTarget(target)) {
        kill(complete);
        return 1;
    }
    int count = 0;
    // The copied pointer keeps the nested tween alive while it is being killed.
    for (size_t i = 0; i < items_.size(); ++i)
        if (const auto tween = items_[i].tween) count += tween->killTarget(target, complete);
    return count;
}

bool SequenceNode::tweensTarget(const Object* target) const {
    if (killed()) return false;
    if (isTarget(target)) return true;
    if (completed()) return false;
    return std::any_of(items_.begin(), items_.end(), [&](const Item& item) {
        return item.tween && !item.tween->completed() && item.tween->tweensTarget(target);
    });
}

}  // namespace engine
