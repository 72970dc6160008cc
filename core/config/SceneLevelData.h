// One stage level, a row of the stage-level table.
#pragma once

#include <memory>
#include <string>

#include "combat/battle/SpawnData.h"

class SceneLevelData {
public:
    int LevelID = 0;
    std::shared_ptr<SpawnData> levelSpawnData;  // none when no spawn set has the row's identity
    bool isBossLevel = false;
    float sceneLevelMulti = 0;  // enemies' attack and health are multiplied by 1.5 raised to it
    double RewardMoney = 0;     // paid per enemy killed, before bonuses
    std::string DropUid;        // asset name of the boss box's AwardConfig
};
