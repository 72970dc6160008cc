// A buff kind with its parameters, carried by skill star rows and enemy skills: p0 a rate (a chance in
// percent for baoji and lianji), p1 a count of attacks, turns or poison ticks.
#pragma once

#include <string_view>
#include <vector>

#include "combat/buffs/CBuffType.h"

class BuffData {
public:
    CBuffType buffType = CBuffType::Invaild;
    std::vector<float> buffParams;
    FIELDS(engine::NoBase, buffType, buffParams)

    // Parameter i, or 0 when the row does not give it.
    float Param(std::size_t i) const { return i < buffParams.size() ? buffParams[i] : 0.0f; }
    // How many parameters a kind reads: none for the dispels, p0 for the rates and chances, p0 and p1
    // for the kinds with a lifetime or a tick count.
    static std::size_t NeededParams(CBuffType type);
    // A buff that lacks what its kind reads is logged with where it came from and made Invaild, so the
    // row keeps its other numbers.
    void CheckParams(std::string_view where);
};
