// What the three prototype attacks share: their timing at the prototype's animation speed, the blood
// effect of their hits, and the damage at their end.
#pragma once

#include "combat/fsm/FSMCore.h"

namespace prototype_attack {

inline constexpr const char* kBlood = "BloodExplosionSpikyAnimated,0,0.1,0";
// Frames at the prototype's animation speed, in seconds.
float at(int frame);
// The damage tick with the death check, then idle (nothing more when the fighter is gone by then).
void damageThenIdle(FSMCore& fsm);

}  // namespace prototype_attack
