// The game manager's economy: money and coins, buying skill tiles, the inner-power (buy) level and its
// material, the storage level, and the tile lists of the player record.
#include <algorithm>

#include "core/GameManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "core/text/TextFormat.h"
#include "core/ui/MainScreen.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "screens/board/UI_Shortage.h"
#include "screens/main/UI_Main.h"
#include "skills/SkillGroup.h"

namespace {

using GroupType = SkillGroupData::GroupType;

// The skill groups on offer by the highest stage level reached: A alone below 6, A or B up to 13, and
// from 14 on also C once its first skill is unlocked.
int groupsOnOffer(const GameManager& game, int maxPassedSceneLevel) {
    // The result is a count, which BuySkill casts back to group values from 0 to count - 1. The
    // enum therefore has to list the groups in the order in which they come on offer.
    if (maxPassedSceneLevel < 6) return 1;
    if (maxPassedSceneLevel < 14) return 2;
    const SkillGroup* groupC = game.GetSkillGroup(GroupType::C);
    return groupC && groupC->isGroupUnlock(0) ? 3 : 2;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Money and coins

void GameManager::GainMoney(double amount) {
    if (!playerSaveData) return;
    playerSaveData->AddMoney(amount);
    onMoneyChanged();
    Save();
}

// Spending the exact balance is allowed. On false nothing has changed, so callers can use this as
// both the check and the payment.
bool GameManager::CostMoney(double amount) {
    if (!playerSaveData || amount > playerSaveData->GetMoney()) return false;
    playerSaveData->SubMoney(amount);
    onMoneyChanged();
    Save();
    return true;
}

// Scales the balance in steps of 10000 for display and counts the steps, starting from -1 for an
// unscaled number. So 9999 stays 9999 with unit -1, 10000 becomes 1 with unit 0, and 123456789
// becomes 1.23456789 with unit 1. It has to run after each change of the money, or the displayed
// pair goes stale.
void GameManager::onMoneyChanged() {
    double value = playerSaveData ? playerSaveData->GetMoney() : 0;
    int unit = -1;
    while (value / 10000 >= 1) {
        value /= 10000;
        ++unit;
    }
    displayMoney_ = value;
    moneyUnit_ = unit;
}

// Unlike money, coins have no scaled display value here, so there is nothing to recompute.
void GameManager::GainCoin(double amount) {
    if (!playerSaveData) return;
    playerSaveData->AddCoin(amount);
    Save();
}

bool GameManager::CostCoin(double amount) {
    if (!playerSaveData || amount > playerSaveData->GetCoin()) return false;
    playerSaveData->SubCoin(amount);
    Save();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Buying skill tiles

GameManager::BuySkillResult GameManager::BuySkill(int slot) {
    // The order matters: everything that could stop the tile from being placed is checked first,
    // then the price is taken, and only then is the group drawn and the tile added. The current
    // buy level sets both the price and the level of the new tile.
    if (!playerSaveData) return BuySkillResult::Failed;
    UI_Main* main = findMainScreen<UI_Main>();
    UI_Shortage* grid = main ? main->ui_Shortage.get() : nullptr;
    const int level = playerSaveData->buyLevel;
    const auto row = GameConfigMgr::Instance()->FindBuyData(level);
    // Refused before any money is spent: without the grid, an empty slot or a price the tile would
    // be paid for and lost.
    if (!grid || !row || slot < 0 || slot >= grid->SlotCount || grid->ToSaveData()[slot] != "Null") {
        engine::Log::error("BuySkill: no price for buy level " + std::to_string(level) +
                           ", no storage grid or no empty slot " + std::to_string(slot));
        return BuySkillResult::Failed;
    }
    const int groups = groupsOnOffer(*this, playerSaveData->maxPassedSceneLevel);
    // Every group that could be drawn must exist, because the draw comes after the payment and its
    // result is dereferenced without another check.
    for (int g = 0; g < groups; ++g)
        if (!GetSkillGroup(static_cast<GroupType>(g))) return BuySkillResult::Failed;

    const double price = row->BuyCost;
    // A refusal leaves the money and the grid untouched; the player only gets the hint.
    if (!CostMoney(price)) {
        main->ShowBuyHint();
        engine::Log::info(TextFormat::Format("无法否买武功,缺少金钱,所需金钱：{0},当前金钱：{1}。", price,
                                             playerSaveData->GetMoney()));
        return BuySkillResult::LackMoney;
    }
    const auto type = static_cast<GroupType>(engine::Random::range(0, groups));
    grid->AddToShortage(slot, *GetSkillGroup(type), level);
    return BuySkillResult::Succeed;
}

void GameManager::GainBox(BoardBoxType type) {
    UI_Main* main = findMainScreen<UI_Main>();
    UI_Shortage* grid = main ? main->ui_Shortage.get() : nullptr;
    // Fullness is tested first because the slot found below is passed straight on to the grid.
    if (!grid || grid->isFull()) return;
    grid->AddBoxToShortage(grid->GetFirstEmptySlot(), type);
}

// ---------------------------------------------------------------------------------------------
// Inner-power level and storage level

void GameManager::GainBuyLevelMat(int count) {
    if (!playerSaveData) return;
    PlayerSaveData& player = *playerSaveData;
    // This can only raise the level-up mark, never lower it; SyncHaveItemLevelUp works it out
    // afresh. If the current level needs 30 and the player holds 25, gaining 5 sets it, since
    // reaching the need exactly is enough.
    player.buyMat += count;
    const auto row = GameConfigMgr::Instance()->FindBuyData(player.buyLevel);
    if (player.buyLevel < GameConfigMgr::Instance()->MaxBuyLevel() && row && player.buyMat >= row->NeedMat)
        player.haveItemLevelUp = true;
}

bool GameManager::BuyLevelUp() {
    if (!playerSaveData) return false;
    PlayerSaveData& player = *playerSaveData;
    if (player.buyLevel >= GameConfigMgr::Instance()->MaxBuyLevel()) return false;
    // The row is that of the level being left, so its NeedMat is the price of the step up.
    // Material beyond it is kept: 35 held against a need of 30 leaves 5.
    const auto row = GameConfigMgr::Instance()->FindBuyData(player.buyLevel);
    if (!row || player.buyMat < row->NeedMat) return false;
    player.buyMat -= row->NeedMat;
    player.buyLevel += 1;
    Save();
    // Must follow the payment and the raise, because the mark now depends on the new level's need
    // and the material left over.
    SyncHaveItemLevelUp();
    if (UI_Main* main = UIMgr::Instance()->OpenUI<UI_Main>("UI_Main"))
        main->SyncAllSkillLevel(player.buyLevel);
    return true;
}

// Recomputes the mark from scratch: it is set when the buy level can be raised or when a skill in
// one of the three groups can, and cleared otherwise.
void GameManager::SyncHaveItemLevelUp() {
    if (!playerSaveData) return;
    PlayerSaveData& player = *playerSaveData;
    const auto row = GameConfigMgr::Instance()->FindBuyData(player.buyLevel);
    bool canRaise =
        player.buyLevel < GameConfigMgr::Instance()->MaxBuyLevel() && row && player.buyMat >= row->NeedMat;
    // Skill indices 0 to 3 are tried in each group, and the search is skipped when the buy level
    // alone already settles the answer. A group missing from the record simply adds nothing.
    for (int i = 0; i < 4 && !canRaise; ++i)
        for (const auto type : {GroupType::A, GroupType::B, GroupType::C}) {
            const SkillGroup* group = GetSkillGroup(type);
            if (group && group->canLevelUp(i)) canRaise = true;
        }
    player.haveItemLevelUp = canRaise;
    Save();
}

void GameManager::GianShortageLvMat(int count) {
    if (playerSaveData) playerSaveData->shortageMat += count;
}

bool GameManager::ShortageLevelUp() {
    // Level 4 still passes and becomes 5, the highest level this method can reach; from there it
    // returns false.
    if (!playerSaveData || playerSaveData->shortageLevel > 4) return false;
    playerSaveData->shortageLevel += 1;
    // The level goes up even when the main screen is not there; the grid is only told to follow if
    // it exists.
    if (UI_Main* main = findMainScreen<UI_Main>())
        if (UI_Shortage* grid = main->ui_Shortage.get()) grid->SyncShortageCount();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Tile lists and skill groups

bool GameManager::AddPlayerSkill(const std::string& tile) {
    // The text "Null" marks an empty slot. The first such slot takes the tile, so the list keeps
    // its length, and false means that no slot was free. The change is not saved here.
    if (!playerSaveData) return false;
    for (auto& slot : playerSaveData->playerSkills) {
        if (slot != "Null") continue;
        slot = tile;
        return true;
    }
    return false;
}

void GameManager::onGainSkill(const std::string& /*tile*/) {}

// Replaces the whole list, so the caller has to pass each slot, with the empty ones as "Null";
// AddPlayerSkill finds room by that text.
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

// The pointer leads into the record's own list, so changes made through it change the record, and
// it must not be kept once that list or the record is replaced. If two entries had the same type,
// the first would be returned.
SkillGroup* GameManager::GetSkillGroup(SkillGroupData::GroupType type) const {
    if (!playerSaveData) return nullptr;
    auto& groups = playerSaveData->playerSkillGroups;
    const auto it = std::find_if(groups.begin(), groups.end(), [&](const SkillGroup& group) {
        return group.groupType == static_cast<int>(type);
    });
    return it == groups.end() ? nullptr : &*it;
}
