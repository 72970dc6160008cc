// The base of the 36 skill moves. A move is an attack state whose timeline plays the move's data; its
// end sets the motion the data asks for and returns the fighter to idle. Each move class carries only
// its data (`Data()`) and its nested timeline class `MySequence`.
#pragma once

#include <memory>

#include "combat/fsm/CAttackState.h"
#include "skills/moves/SkillMoveData.h"
#include "skills/moves/SkillMoveSequence.h"

class SkillMove : public CAttackState {
public:
    void onSequenceEnd(FSMCore& fsm) override;
    virtual const SkillMoveData& moveData() const = 0;
};

// Declares one move class: its name, its data and its timeline class.
#define SKILL_MOVE_CLASS(Name)                                                   \
    class Name : public SkillMove {                                              \
    public:                                                                      \
        FSM_STATE_NAME(Name)                                                     \
        static const SkillMoveData& Data();                                      \
        class MySequence : public SkillMoveSequence {                            \
        public:                                                                  \
            MySequence() : SkillMoveSequence(Data()) {}                          \
        };                                                                       \
        std::shared_ptr<Sequence> GetSequence(CControler* customData) override { \
            return MakeSequence<MySequence>(customData);                         \
        }                                                                        \
        const SkillMoveData& moveData() const override { return Data(); }        \
    }
