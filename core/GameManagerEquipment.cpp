// The game manager's equipment operations: pieces in the bag (the addition record's save texts), the
// hero's worn set, and the equipment material.
#include <algorithm>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CEquipment.h"
#include "core/GameManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "features/equipment/PackOrder.h"
#include "features/equipment/PlayerEquipment.h"
#include "tutorials/GuideManager.h"

namespace {

void warnNoHero(const char* operation) {
    engine::Log::warning(std::string(operation) + ": there is no hero to wear equipment");
}

}  // namespace

// Gives null when neither the fight's hero nor the world has a CEquipment, so each caller here
// tests the result before using it.
CEquipment* GameManager::HeroEquipment() const {
    // The hero is the one fighter that wears equipment.
    // The fight's hero first: a look at one object, where a search of the world walks every component.
    if (BattleManager::HasInstance())
        if (const CControler* hero = BattleManager::Instance()->playerCtl.get())
            if (auto* found = hero->getComponent<CEquipment>()) return found;
    return world().findComponent<CEquipment>();
}

// A worn piece goes straight to the hero's component and the method returns, without touching the
// bag, saving or checking the guide. A bag piece is kept as its save text, the same text
// RemoveEquipment later looks for.
void GameManager::GainEquipment(const PlayerEquipment& piece, bool worn) {
    if (worn) {
        if (CEquipment* hero = HeroEquipment())
            hero->GainEquipment(piece);
        else
            warnNoHero("GainEquipment");
        return;
    }
    if (!additionSaveData) return;
    AdditionSaveData& addition = *additionSaveData;
    addition.shortageEquipments.push_back(piece.GetSaveString());
    // The new piece is already in the list when the sum is taken, so the flag turns on with the
    // first piece past the limit: were the limit 10, the eleventh would set it. Nothing in this
    // method turns it off again.
    if (addition.usedEquipments.size() + addition.shortageEquipments.size() > PackOrder::PiecesBeforeDissolve)
        addition.hasUnLockDestroy = true;
    Save();
    CheckEquipmentGuide();
}

// Only ever raises ShowEQGuide_: a finished guide or a hero below the unlock level leaves the flag
// as it was.
void GameManager::CheckEquipmentGuide() {
    if (GuideManager::Instance()->isFinishConditionGuide(
            GuideManager::ConditionGuideState::OpenEquipmentGuide))
        return;
    const auto gameConfig = GameConfigMgr::Instance()->gameConfig();
    if (playerSaveData && gameConfig && playerSaveData->maxPassedSceneLevel >= gameConfig->unlockEquipLevel)
        ShowEQGuide_ = true;
}

bool GameManager::RemoveEquipment(const PlayerEquipment& piece, bool worn) {
    if (worn) {
        CEquipment* hero = HeroEquipment();
        if (!hero) {
            warnNoHero("RemoveEquipment");
            return false;
        }
        // The equipmentData test must come first because the slot to look in is read through it.
        // An empty slot gives false, so true means the hero was wearing something of that type.
        if (!piece.equipmentData || !hero->GetPlayerEquipment(piece.equipmentData->equipmentTpye))
            return false;
        hero->LoseEquipment(piece);
        return true;
    }
    if (!additionSaveData) return false;
    auto& bag = additionSaveData->shortageEquipments;
    // The match is on the whole save text, so a piece whose text has changed since it was stored
    // is not found. Of several identical pieces only the first is erased.
    const auto it = std::find(bag.begin(), bag.end(), piece.GetSaveString());
    if (it == bag.end()) return false;
    bag.erase(it);
    Save();
    return true;
}

void GameManager::RefreshEquipment(const std::vector<PlayerEquipment>& /*pieces*/) {}

int GameManager::getEquipMat() const {
    return additionSaveData ? additionSaveData->equipMat : 0;
}

void GameManager::GainEquipMat(int count) {
    if (!additionSaveData) return;
    additionSaveData->equipMat += count;
    Save();
}

bool GameManager::CostEquipMat(int count) {
    // The stock is compared before anything is taken, so it cannot be overdrawn: with 5 in stock,
    // a cost of 5 leaves 0, while a cost of 6 returns false with nothing changed or saved.
    if (!additionSaveData || additionSaveData->equipMat < count) return false;
    additionSaveData->equipMat -= count;
    Save();
    return true;
}

const PlayerEquipment* GameManager::GetCurEquipment(EquipmentData::EquipmentTpye type) const {
    const CEquipment* hero = HeroEquipment();
    return hero ? hero->GetPlayerEquipment(type) : nullptr;
}

// Without a hero the answer is a quiet false; otherwise it is the component's own answer.
bool GameManager::UseEquipment(const PlayerEquipment& piece) {
    CEquipment* hero = HeroEquipment();
    return hero && hero->GainEquipment(piece);
}

void GameManager::UnuseEquipment(const PlayerEquipment& piece) {
    if (CEquipment* hero = HeroEquipment()) hero->LoseEquipment(piece);
}

void GameManager::ChangeSortType() {
    if (!additionSaveData) return;
    // A stored value other than SortByEquip becomes SortByEquip, so an unexpected one falls back
    // into the two-way switch.
    additionSaveData->SortType = additionSaveData->SortType == ::SortType::SortByEquip
                                     ? ::SortType::SortByQuality
                                     : ::SortType::SortByEquip;
    Save();
}
