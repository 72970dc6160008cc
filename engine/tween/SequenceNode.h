// A timeline of nested tweens and callbacks placed at times. The sequence's own ease bends its time;
// each nested tween keeps its own ease on top. Nested tweens read their start values when the timeline
// first reaches them, so a tween placed after another starts from where the first one left off.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

class SequenceNode final : public TweenNode {
public:
    SequenceNode() { ease = Ease::Linear; }

    double loopDuration() const override { return end_; }
    // The end of the timeline so far, and where the last placed item starts (the place of a join).
    double end() const { return end_; }
    double lastStart() const { return lastStart_; }

    // Places a tween at `time` (clamped to 0 or later); false when it cannot be nested here.
    bool place(double time, const std::shared_ptr<TweenNode>& tween);
    void placeCallback(double time, std::function<void()> callback);
    void extend(double seconds);
    // Whether this sequence or one around it is `node`.
    bool isOrInside(const TweenNode* node) const;

    int killTarget(const Object* target, bool complete) override;
    bool tweensTarget(const Object* target) const override;

protected:
    void render(int64_t loop, double fraction, bool fireCallbacks) override;

private:
    struct Item {
        double time = 0;
        std::shared_ptr<TweenNode> tween;  // or
        std::function<void()> callback;
    };
    void insertItem(Item item);
    // Plays the timeline from `from` to `to` within one loop, either way; callbacks fire as it passes
    // them. `from` below 0 stands for "before the start", so callbacks at 0 fire.
    void play(double from, double to, bool fireCallbacks);
    // Shows every nested tween at `time` on the timeline, going forward or back.
    void showTweens(double time, bool forward, bool fireCallbacks);
    // Back to the start of the timeline without firing anything (the start of a restarted loop).
    void rewind();

    std::vector<Item> items_;  // by time; items of one time in the order they were placed
    double end_ = 0;
    double lastStart_ = 0;
    int64_t shownLoop_ = 0;
    double shownTime_ = -1;
};

}  // namespace engine
