#include "screens/board/UI_Shortage.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/save/PlayerSaveData.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "skills/SkillGroup.h"

REGISTER_COMPONENT(UI_Shortage)

void UI_Shortage::LoadFromSave() {
    const auto* player = GameManager::Instance()->GetPlayerData();
    saveList_ = player ? player->playerSkills : std::vector<std::string>();
    SyncShortageCount();
}

void UI_Shortage::SyncShortageCount() {
    const auto* player = GameManager::Instance()->GetPlayerData();
    const int wanted = player ? player->shortageLevel + 5 : 0;
    slotCount_ = std::min(wanted, static_cast<int>(saveList_.size()));
    engine::Log::info("shortageCount = " + std::to_string(slotCount_));
}

bool UI_Shortage::isFull() const {
    return GetFirstEmptySlot() < 0;
}

int UI_Shortage::GetFirstEmptySlot() const {
    for (int i = 0; i < slotCount_; ++i)
        if (saveList_[i] == "Null") return i;
    return -1;
}

void UI_Shortage::AddToShortage(int slot, const SkillGroup& group, int level) {
    if (isFull()) {
        engine::Log::error("仓库满了");
        return;
    }
    if (slot < 0 || slot >= slotCount_) {
        engine::Log::error("非法索引");
        return;
    }
    if (saveList_[slot] != "Null") {
        engine::Log::error("该格子有物品 slot = " + std::to_string(slot));
        return;
    }
    const auto type = static_cast<SkillGroupData::GroupType>(group.groupType);
    saveList_[slot] = std::string(engine::enumName(type)) + "," + std::to_string(level);
    GameManager::Instance()->SaveShortageData(saveList_);
}
