#include "screens/rewards/UI_Reward.h"

#include <vector>

#include "core/GameManager.h"
#include "core/config/AwardConfig.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Random.h"
#include "engine/scene/Registry.h"
#include "engine/time/Time.h"
#include "features/equipment/PlayerEquipment.h"
#include "skills/SkillGroup.h"

REGISTER_COMPONENT(UI_Reward)

namespace {

// A draw joins the first entry it matches: equipment by identity and quality, the rest by group and
// skill place.
void mergeDraw(std::vector<RewardData>& entries, const RewardData& draw) {
    for (RewardData& entry : entries) {
        const bool same = entry.equipIdentity.empty()
                              ? draw.Type == entry.Type && draw.groupIndex == entry.groupIndex
                              : draw.equipIdentity == entry.equipIdentity && draw.equipLevel == entry.equipLevel;
        if (same) {
            entry.rewardNum += draw.rewardNum;
            return;
        }
    }
    entries.push_back(draw);
}

// The box's entries: its material, its guaranteed drop, then its lottery.
std::vector<RewardData> drawEntries(AwardConfig& config, const GameManager::PlayerSaveData* player) {
    config.LoadTable();
    std::vector<RewardData> entries;
    if (config.buyMat > 0) entries.emplace_back(SkillGroupData::GroupType::A, 0, config.buyMat, true, "", QualityLevel::White);
    int draws = config.dropCount;
    if (config.hasMustDrop) {
        const int groups = player ? static_cast<int>(player->playerSkillGroups.size()) : 1;
        const auto type = config.dropInGroup
                              ? config.dropGroup
                              : static_cast<SkillGroupData::GroupType>(groups > 0 ? engine::Random::range(0, groups) : 0);
        entries.emplace_back(type, config.dropStar, config.dropNum, false, config.equipIdentity, config.equipLevel);
        --draws;
    }
    if (config.DropAll) {
        for (const RewardData& drop : config.getAllDrop()) entries.push_back(drop);
    } else {
        for (int i = 0; i < draws; ++i)
            if (const auto draw = config.getRandomReward()) mergeDraw(entries, *draw);
    }
    return entries;
}

void grant(const RewardData& entry, GameManager& game) {
    if (entry.isBuyMat) {
        game.GainBuyLevelMat(entry.rewardNum);
    } else if (entry.equipIdentity.empty()) {
        if (SkillGroup* group = game.GetSkillGroup(entry.Type); group && entry.groupIndex >= 1)
            group->GainMat(entry.groupIndex - 1, entry.rewardNum);
    } else {
        for (int i = 0; i < entry.rewardNum; ++i) game.GainEquipment(PlayerEquipment(entry.equipIdentity, entry.equipLevel), false);
    }
}

}  // namespace

// The box's ceremony (its cards and pictures) comes with the reward screens; until then the box is
// drawn and taken at once, so its fragments, material and equipment still reach the player.
void UI_Reward::ShowReward(const std::shared_ptr<AwardConfig>& award, std::function<void()> onClose) {
    if (award && GameManager::HasInstance()) {
        GameManager& game = *GameManager::Instance();
        for (const RewardData& entry : drawEntries(*award, game.GetPlayerData())) grant(entry, game);
        game.Save();
    }
    if (onClose) onClose();
    Close();
}

void UI_Reward::Close() {
    UIMgr::Instance()->CloseUI(Identity.empty() ? "UI_Reward" : Identity);
    if (GameManager::HasInstance()) GameManager::Instance()->ResumeBattle();
    engine::Time::setTimeScale(1);
}
