// One treasure-shop box.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Reflect.h"

class TreasureData {
public:
    NAMED_ENUM_NESTED(AwardType, int, WATCHAD = 0, COSTGEM = 1, WATCHTHENCOST = 2)

    int boxId = 0;  // its slot in the player record's box arrays, equal to its place in the list
    std::string title;
    std::string desc;
    std::string iconPath;  // sprite path
    AwardType awardMethod = AwardType::WATCHAD;
    int costCount = 0;
    int awardCount = 0;
    float intervalTime = 0;  // seconds before the box may be opened by advert again
    int adCount = 0;
    bool earnGem = false;  // an advert box that grants awardCount coins instead of a reward box
    std::string soundName;
    FIELDS(engine::NoBase, boxId, title, desc, iconPath, awardMethod, costCount, awardCount, intervalTime,
           adCount, earnGem, soundName)
};
