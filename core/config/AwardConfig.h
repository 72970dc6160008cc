// A reward box: its pictures, the lottery it draws from and its guaranteed drop.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/CSVTable.h"
#include "core/config/RewardData.h"
#include "engine/base/Reflect.h"
#include "features/equipment/QualityLevel.h"
#include "skills/SkillGroupData.h"

class AwardConfig {
public:
    // One lottery entry.
    class LotteryData {
    public:
        bool isBuyMat = false;  // inner-power material
        SkillGroupData::GroupType GroupType = SkillGroupData::GroupType::A;
        int StarLevel = 1;          // the skill of the group whose fragments the entry gives, 1 to 4
        std::string equipIdentity;  // filled: the entry is this equipment piece
        QualityLevel equipLevel = QualityLevel::White;
        int AwardCount = 0;  // weight in a draw, and the count when everything drops
        FIELDS(engine::NoBase, isBuyMat, GroupType, StarLevel, equipIdentity, equipLevel, AwardCount)
    };

    // The lottery as a table. Columns: isBuyMat, GroupType (empty: A), StarLevel (empty: 1),
    // equipIdentity, quality counted from 1 (empty: White), AwardCount.
    class AwardTable : public CSVTable {
    public:
        void LoadTable(const std::vector<std::string>& rows) override;
        std::vector<LotteryData> Lotteries;
    };

    std::string boxImage;  // sprite paths
    std::string boxOpenImage;
    bool showOtherReward = false;
    bool DropAll = false;
    int dropCount = 6;
    std::string awardDesc;
    std::vector<LotteryData> Lottery;
    std::string LotteryTable;  // text asset path; used only when Lottery is empty
    int buyMat = 0;
    bool hasMustDrop = false;
    bool dropInGroup = false;
    SkillGroupData::GroupType dropGroup = SkillGroupData::GroupType::A;
    int dropStar = 0;
    std::string equipIdentity;
    QualityLevel equipLevel = QualityLevel::White;
    int dropNum = 0;
    FIELDS(engine::NoBase, boxImage, boxOpenImage, showOtherReward, DropAll, dropCount, awardDesc, Lottery,
           LotteryTable, buyMat, hasMustDrop, dropInGroup, dropGroup, dropStar, equipIdentity, equipLevel,
           dropNum)

    // Fills Lottery from LotteryTable when Lottery is empty; run once by the configuration manager.
    void LoadTable();
    // One weighted draw, or nothing when no entry has weight.
    std::optional<RewardData> getRandomReward() const;
    // One reward per entry with its full count when DropAll; otherwise empty.
    std::vector<RewardData> getAllDrop() const;
};
