// A buff kind with its parameters, carried by skill star rows and enemy skills: p0 a rate (a chance in
// percent for baoji and lianji), p1 a count of attacks, turns or poison ticks.
#pragma once

#include <vector>

#include "combat/buffs/CBuffType.h"

class BuffData {
public:
    CBuffType buffType = CBuffType::Invaild;
    std::vector<float> buffParams;
    FIELDS(engine::NoBase, buffType, buffParams)
};
