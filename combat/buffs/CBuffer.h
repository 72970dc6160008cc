// A fighter's buff component. What stands here is what the end of an attack asks of it; the buff
// rules fill it in.
#pragma once

#include "engine/scene/Component.h"

class CStatus;

class CBuffer : public engine::Component {
public:
    // The regeneration owed at the end of an attack: none while no buff is held.
    double CalculateHeal(const CStatus& /*status*/) const { return 0; }
};
