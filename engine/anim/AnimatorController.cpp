/*
 * Answers name lookups over a controller's states and lists faults in its data. A lookup is a
 * linear search giving an index into the state list, or -1, so an index stays valid only while
 * that list keeps its order. The content check uses the same lookup and changes nothing.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <set>

namespace engine {

namespace {
constexpr float kShortestClip = 1e-4f;
}

float AnimatorController::State::playLength() const {
    // Zero, negative, infinite and NaN lengths all become 0.0001, so the result can be divided by.
    return std::isfinite(length) && length > kShortestClip ? length : kShortestClip;
}

int AnimatorController::findState(std::string_view name) const {
    // Of two states with the same name, the first one is found.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::entryState() const {
    if (const int i = findState(defaultState); i >= 0) return i;
    return states.empty() ? -1 : 0;
}

std::vector<std::string> AnimatorController::problems() const {
    std::vector<std::string> out;
    std::set<std::string, std::less<>> seen;
    for (const State& s : states) {
        if (s.name.empty())
            out.push_back("a state has no name");
        else if (!seen.insert(s.name).second)
            out.push_back("state \"" + s.name + "\" is listed twice");
        // Looser than playLength: a length of 0.00005 is not reported, yet it plays as 0.0001.
        if (!(std::isfinite(s.length) && s.length > 0))
            out.push_back("state \"" + s.name + "\" has no positive length");
    }
    if (!defaultState.empty() && findState(defaultState) < 0)
        out.push_back("default state \"" + defaultState + "\" is not a state");
    for (const Transition& t : transitions) {
        if (!t.fromAnyState() && findState(t.from) < 0)
            out.push_back("transition from unknown state \"" + t.from + "\"");
        if (findState(t.to) < 0) out.push_back("transition to unknown state \"" + t.to + "\"");
        if (t.trigger.empty()) out.push_back("transition to \"" + t.to + "\" has no trigger");
    }
    return out;
}

}  // namespace engine
