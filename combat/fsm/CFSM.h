// The machine a fighter makes; it adds nothing to the base.
#pragma once

#include "combat/fsm/FSMCore.h"

class CFSM : public FSMCore {};
