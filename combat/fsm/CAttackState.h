// The base of every skill move. Leaving a move settles the end of an attack: the recorded buffs whose
// start has come, regeneration, the charge buff's mark and the death check.
#pragma once

#include "combat/fsm/CAnimaState.h"

class CAttackState : public CAnimaState {
public:
    void Exit(FSMCore& fsm) override;
};
