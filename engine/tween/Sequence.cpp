/*
 * Checks each building step before passing it to the SequenceNode behind the handle. Appends and
 * joins look up their time on the node and go through place(), as inserts do. A refused step
 * changes nothing and still returns the sequence, so a chain of calls carries on.
 */
#include "engine/tween/Sequence.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/tween/SequenceNode.h"

namespace engine {

SequenceNode* Sequence::editable(const char* what) const {
    auto* n = static_cast<SequenceNode*>(live());
    // Without a live node the step is dropped with no warning from here.
    if (!n) return nullptr;
    if (n->started() || n->nested()) {
        Log::warning(std::string("sequence ") + what +
                     " ignored: the sequence already plays or sits in another");
        return nullptr;
    }
    return n;
}

Sequence& Sequence::place(double time, const TweenHandle& tween, const char* what) {
    SequenceNode* n = editable(what);
    if (n && !n->place(time, tween.node()))
        Log::warning(std::string("sequence ") + what +
                     " ignored: the tween has ended, already plays, or sits in a sequence");
    return *this;
}

Sequence& Sequence::append(const TweenHandle& tween) {
    const SequenceNode* n = editable("append");
    // Returning here when the node is refused keeps place() from warning a second time.
    return n ? place(n->end(), tween, "append") : *this;
}

Sequence& Sequence::join(const TweenHandle& tween) {
    const SequenceNode* n = editable("join");
    // After appending tweens of 1 and 2 seconds, a join starts at 1, beside the second.
    return n ? place(n->lastStart(), tween, "join") : *this;
}

Sequence& Sequence::insert(float time, const TweenHandle& tween) {
    return place(time, tween, "insert");
}

Sequence& Sequence::appendInterval(float seconds) {
    if (SequenceNode* n = editable("interval")) n->extend(seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    // A callback takes no time, so the next append starts at the same moment.
    if (SequenceNode* n = editable("callback")) n->placeCallback(n->end(), std::move(callback));
    return *this;
}

Sequence& Sequence::insertCallback(float time, std::function<void()> callback) {
    if (SequenceNode* n = editable("callback")) n->placeCallback(time, std::move(callback));
    return *this;
}

}  // namespace engine
