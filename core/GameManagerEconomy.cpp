// Money and the purchase of skill tiles.
#include "core/GameManager.h"

#include "core/config/BuyConfigTable.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/Random.h"
#include "screens/board/UI_Shortage.h"
#include "screens/main/UI_Main.h"
#include "skills/SkillGroup.h"

void GameManager::GainMoney(double amount) {
    if (!playerSaveData) return;
    playerSaveData->AddMoney(amount);
    onMoneyChanged();
    Save();
}

bool GameManager::CostMoney(double amount) {
    if (!playerSaveData || amount > playerSaveData->GetMoney()) return false;
    playerSaveData->AddMoney(-amount);
    onMoneyChanged();
    Save();
    return true;
}

GameManager::BuySkillResult GameManager::BuySkill(int slot) {
    if (!playerSaveData) return BuySkillResult::Failed;
    UI_Main* main = UIMgr::Instance()->FindUI<UI_Main>("UI_Main");
    UI_Shortage* grid = main ? main->ui_Shortage.get() : nullptr;
    const int level = playerSaveData->buyLevel;
    const auto row = GameConfigMgr::Instance()->FindBuyData(level);
    if (!row || !grid || !grid->isSlotEmpty(slot) || slot < 0 || slot >= grid->SlotCount) return BuySkillResult::Failed;
    const int reached = playerSaveData->maxPassedSceneLevel;
    int groups = reached < 6 ? 1 : 2;
    if (reached >= 14) {
        const SkillGroup* c = GetSkillGroup(SkillGroupData::GroupType::C);
        if (c && !c->skillStarLevel.empty() && c->skillStarLevel[0] > 0) groups = 3;
    }
    if (!CostMoney(row->BuyCost)) {
        if (main) main->ShowBuyHint();
        engine::Log::info("无法否买武功,缺少金钱,所需金钱：" + engine::formatDoubleGeneral(row->BuyCost) +
                          ",当前金钱：" + engine::formatDoubleGeneral(playerSaveData->GetMoney()) + "。");
        return BuySkillResult::LackMoney;
    }
    SkillGroup* group = GetSkillGroup(static_cast<SkillGroupData::GroupType>(engine::Random::range(0, groups)));
    if (!group) return BuySkillResult::Failed;
    grid->AddToShortage(slot, *group, level);
    return BuySkillResult::Succeed;
}

void GameManager::onGainSkill(const std::string& /*tile*/) {}

void GameManager::SaveShortageData(std::vector<std::string> tiles) {
    if (!playerSaveData) return;
    playerSaveData->playerSkills = std::move(tiles);
    Save();
}

void GameManager::SaveEquipmentData(std::vector<std::string> tiles) {
    if (!playerSaveData) return;
    playerSaveData->equipSkills = std::move(tiles);
    Save();
}

SkillGroup* GameManager::GetSkillGroup(SkillGroupData::GroupType type) const {
    if (!playerSaveData) return nullptr;
    for (SkillGroup& group : playerSaveData->playerSkillGroups)
        if (group.groupType == static_cast<int>(type)) return &group;
    return nullptr;
}
