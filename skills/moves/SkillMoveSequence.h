// The timeline of a skill move, built from the move's data at every entry: its length, then one event
// per scheduled handler in the move's order, each making the handler's calls on the attacking fighter.
#pragma once

#include "combat/fsm/Sequence.h"
#include "skills/moves/SkillMoveData.h"

class SkillMoveSequence : public Sequence {
public:
    explicit SkillMoveSequence(const SkillMoveData& data) : data_(data) {}
    void InitSequence() override;

    // Makes the handler's calls in order; stops once the fighter is going.
    static void Run(CControler* fighter, const SkillMoveData::Handler& handler);

private:
    const SkillMoveData& data_;
};
