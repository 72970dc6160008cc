// One challenge map as the game uses it, built from the challenge asset when the configuration loads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/AwardConfig.h"
#include "core/config/CSVTable.h"
#include "engine/base/Reflect.h"

class ChallengeData {
public:
    // One stage.
    class ChallengeItem {
    public:
        int challengeIndex = 0;        // the stage number as written; not used for ordering
        std::string challengeSpawnId;  // the spawn set the stage fights
        std::string awardId;           // equipment identity, ',' and the quality number from 0
        float dangerDegree = 0;        // enemies' attack and health are multiplied by 1.5 raised to it
    };

    // The stage table. Columns: stage number, spawn set, equipment identity, quality counted from 1,
    // danger degree.
    class ChallengeTable : public CSVTable {
    public:
        void LoadTable(const std::vector<std::string>& rows) override;
        std::vector<ChallengeItem> ChallengeItems;
    };

    int mapIndex = 0;
    std::string mapName;
    int unlockLevel = 0;
    std::shared_ptr<AwardConfig> awardConfig;
    std::string mapIcon;  // sprite paths
    std::string mapBigIcon;
    std::vector<ChallengeItem> ChallengeItems;
    std::shared_ptr<std::vector<std::string>>
        challengeTips;  // the asset's own list (shares its life); may be absent

    // Reads the map's stage table into ChallengeItems.
    void LoadTable(std::string_view tablePath);
};
