// The challenge mode as the designers enter it: one entry per map, in map order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/AwardConfig.h"
#include "engine/base/Reflect.h"

class ChallengeAsset {
public:
    class ChallengeCsv {
    public:
        std::string mapName;  // looked up in the language table at load
        int unlockLevel = 0;
        std::shared_ptr<AwardConfig> awardId;
        std::string mapIcon;  // sprite paths
        std::string mapBigIcon;
        std::string challengeItems;             // text asset path of the map's stage table
        std::vector<std::string> chalengeTips;  // tip per stage, shown as written
        FIELDS(engine::NoBase, mapName, unlockLevel, awardId, mapIcon, mapBigIcon, challengeItems,
               chalengeTips)
    };

    int dangerChangeLevel = 0;
    std::vector<ChallengeCsv> challengeSet;
    FIELDS(engine::NoBase, dangerChangeLevel, challengeSet)
};
