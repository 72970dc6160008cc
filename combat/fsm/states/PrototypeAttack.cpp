/*
 * Gives the prototype attacks a common time scale and a common ending, in which damage comes
 * before the switch to idle.
 */
#include "combat/fsm/states/PrototypeAttack.h"

#include "combat/fighter/CControler.h"
#include "combat/fsm/states/IdleState.h"
#include "core/Utils.h"

namespace prototype_attack {

float at(int frame) {
    return Utils::Frame2Second(frame, 0.33f);
}

void damageThenIdle(FSMCore& fsm) {
    if (CControler* fighter = fsm.customData()) {
        fighter->DoDamageToOther(true);
        // The damage call can leave the attacker itself awaiting destruction.
        if (fighter->isDestroyPending()) return;
    }
    fsm.SwitchState<IdleState>();
}

}  // namespace prototype_attack
