// An animation controller: the states of a model (each one clip, with its length in seconds and
// whether it loops) and the transitions that named triggers fire, from one state or from any state.
// A data asset:
//     {"defaultState": "Idle",
//      "states": [{"name": "Idle", "length": 1, "loop": true},
//                 {"name": "Attack", "length": 0.8, "rootMotion": [0, 0, 1.5]}],
//      "transitions": [{"from": "", "to": "Idle", "trigger": "any2idle"},
//                      {"from": "Idle", "to": "Attack", "trigger": "attack", "duration": 0.1}]}
// A transition with an empty `from` leaves any state (the current one included, which restarts it).
// `duration` is the cross-fade in seconds. `rootMotion` is how far the clip carries the model's root
// bone (its first child, in the model's local space) by the clip's end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Math.h"

namespace engine {

class AnimatorController {
public:
    struct State {
        std::string name;
        float length = 1;
        bool loop = false;
        Vec3 rootMotion{};
        FIELDS(NoBase, name, length, loop, rootMotion)

        // The length used for timing: a missing or broken length counts as a very short clip.
        float playLength() const;
    };
    struct Transition {
        std::string from;
        std::string to;
        std::string trigger;
        float duration = 0;
        FIELDS(NoBase, from, to, trigger, duration)

        bool fromAnyState() const { return from.empty(); }
    };

    std::string defaultState;
    std::vector<State> states;
    std::vector<Transition> transitions;
    FIELDS(NoBase, defaultState, states, transitions)

    // -1 when no state has that name.
    int findState(std::string_view name) const;
    // The state entered at start: the default state, else the first one; -1 without states.
    int entryState() const;
    // What is wrong with the asset (duplicate or unknown state names, bad lengths), for content checks.
    std::vector<std::string> problems() const;
};

}  // namespace engine
