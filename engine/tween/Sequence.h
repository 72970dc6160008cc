// Building a sequence: tweens and callbacks placed on one timeline, played as one tween (its own
// delay, loops, ease, time mode and callbacks through the TweenHandle part). A sequence is built before
// it first plays (in the frame it was made, before the tween step); after that it cannot change.
#pragma once

#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

class SequenceNode;

class Sequence : public TweenHandle {
public:
    Sequence() = default;

    // At the end of the timeline so far.
    Sequence& append(const TweenHandle& tween);
    // At the start of the item placed last, running beside it.
    Sequence& join(const TweenHandle& tween);
    // At `time` seconds from the start of the timeline.
    Sequence& insert(float time, const TweenHandle& tween);
    // A pause of `seconds` at the end.
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);
    // Fires when the timeline reaches `time` (in each loop, and on the way back of a yoyo).
    Sequence& insertCallback(float time, std::function<void()> callback);

private:
    friend struct Tween;
    explicit Sequence(std::weak_ptr<TweenNode> node) : TweenHandle(std::move(node)) {}
    // The node while it may still change; null (with a warning) once it plays.
    SequenceNode* editable(const char* what) const;
    Sequence& place(double time, const TweenHandle& tween, const char* what);
};

}  // namespace engine
