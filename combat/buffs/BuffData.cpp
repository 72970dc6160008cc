/*
 * Rejects buffs with too few parameters: CheckParams compares the list with the minimum
 * NeededParams sets for the kind.
 */
#include "combat/buffs/BuffData.h"

#include <string>

#include "engine/base/Log.h"

std::size_t BuffData::NeededParams(CBuffType type) {
    switch (type) {
        case CBuffType::Invaild:
        case CBuffType::paidu:
        case CBuffType::qiangqusan:
            return 0;
        case CBuffType::qianghua:
        case CBuffType::du:
        case CBuffType::pofang:
        case CBuffType::shuairuo:
        case CBuffType::tiebi:
            return 2;
        // A kind not listed needs one parameter, so a new kind that reads p1 must join the group
        // above.
        default:
            return 1;
    }
}

void BuffData::CheckParams(std::string_view where) {
    const std::size_t needed = NeededParams(buffType);
    if (buffParams.size() >= needed) return;
    engine::Log::error(std::string(where) + ": the buff " + std::string(engine::enumName(buffType)) +
                       " needs " + std::to_string(needed) + " parameters and has " +
                       std::to_string(buffParams.size()) + "; it is left out");
    // Changed after logging, because the message names the old kind.
    buffType = CBuffType::Invaild;
}
