// The game manager's progress records: rank and experience, new-skill marks, the boss retry, challenge
// wins, the tutorial step, and the watched adverts that unlock hero skins.
#include <algorithm>

#include "core/GameManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "engine/base/Log.h"

namespace {

// The mark's text is the enum's name, '#' and the index, so index 3 ends in "#3". Marks live in
// the save in this form: changing the format or renaming an enum value would leave stored marks
// unmatched.
std::string newSkillMark(SkillGroupData::GroupType type, int index) {
    return std::string(engine::enumName(type)) + "#" + std::to_string(index);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Rank and experience

bool GameManager::isMaxLevel() const {
    const auto gameConfig = GameConfigMgr::Instance()->gameConfig();
    const int ranks = gameConfig ? static_cast<int>(gameConfig->levelInfos.size()) : 0;
    // Ranks count from 0, so the top one is the table's size less one: with 10 entries, level 9 is
    // the maximum and level 8 is not. A missing save also counts as maximum, which lets GainExp,
    // GetCanLvUp and LevelUp use playerSaveData without a test of their own once this returns
    // false.
    return !playerSaveData || playerSaveData->level >= ranks - 1;
}

// Experience gained at the top rank is dropped. Below it the amount is only added; the rank itself
// changes in LevelUp.
void GameManager::GainExp(int amount) {
    if (isMaxLevel()) return;
    playerSaveData->exp += amount;
    Save();
}

float GameManager::GetCurExp() const {
    return playerSaveData ? static_cast<float>(playerSaveData->GetCurExp()) : 0;
}

float GameManager::GetCurUpExp() const {
    return playerSaveData ? static_cast<float>(playerSaveData->GetCurUpExp()) : 0;
}

bool GameManager::GetCanLvUp() const {
    return !isMaxLevel() && playerSaveData->canLvUp();
}

// The experience is not checked here, since GetCanLvUp answers that question; this method stops
// only at the top rank. The level is raised before onLevelUp, so that call already sees the new
// rank.
void GameManager::LevelUp() {
    if (isMaxLevel()) return;
    playerSaveData->level += 1;
    playerSaveData->onLevelUp();
    Save();
}

// ---------------------------------------------------------------------------------------------
// New-skill marks

bool GameManager::isNewSkill(SkillGroupData::GroupType type, int index) const {
    if (!playerSaveData) return false;
    const auto& marks = playerSaveData->newSkillHint;
    return std::find(marks.begin(), marks.end(), newSkillMark(type, index)) != marks.end();
}

void GameManager::RemoveNewSkill(SkillGroupData::GroupType type, int index) {
    if (!playerSaveData) return;
    auto& marks = playerSaveData->newSkillHint;
    const auto it = std::find(marks.begin(), marks.end(), newSkillMark(type, index));
    if (it != marks.end()) marks.erase(it);
    Save();
}

// ---------------------------------------------------------------------------------------------
// Boss retry, challenge wins, tutorial step

bool GameManager::canChallengeBoss(int sceneLevel) const {
    // Only the one recorded level is barred, and SetChallengeBoss lifts the bar by storing -1,
    // which matches no level from 0 up.
    return !playerSaveData || sceneLevel != playerSaveData->failedBossLevel;
}

void GameManager::SetChallengeBoss() {
    if (!playerSaveData) return;
    playerSaveData->failedBossLevel = -1;
    Save();
}

void GameManager::ChallengeLevelUp(int mapIndex) {
    if (!additionSaveData) return;
    auto& results = additionSaveData->challengeResult;
    if (mapIndex < 0 || mapIndex >= static_cast<int>(results.size())) {
        engine::Log::error("ChallengeLevelUp: no challenge map " + std::to_string(mapIndex));
        return;
    }
    // 6: the map's box is open and the map complete; nothing lies beyond.
    if (results[mapIndex] >= 6) {
        engine::Log::warning("ChallengeLevelUp: challenge map " + std::to_string(mapIndex) +
                             " is already complete");
        return;
    }
    // The last step goes from 5 to 6; the next call is then turned away above, without a save.
    results[mapIndex] += 1;
    Save();
}

void GameManager::SetCurGuideState(int guideState) {
    if (!playerSaveData) return;
    playerSaveData->curGuideState = guideState;
    Save();
}

int GameManager::GetCurGuideState() const {
    return playerSaveData ? playerSaveData->curGuideState : 0;
}

// ---------------------------------------------------------------------------------------------
// Adverts and hero skins

void GameManager::NotifyAdShow() {
    if (!additionSaveData) return;
    additionSaveData->watchAdCount += 1;
    Save();
    // Runs after the count has been raised, so the advert just watched can itself unlock the next
    // skin.
    CheckSkillRed();
}

void GameManager::CheckSkillRed() {
    if (!additionSaveData) return;
    const auto gameConfig = GameConfigMgr::Instance()->gameConfig();
    if (!gameConfig || !gameConfig->HeroSkinData) {
        engine::Log::error("CheckSkillRed: the configuration has no hero skins");
        return;
    }
    AdditionSaveData& addition = *additionSaveData;
    const auto& skins = gameConfig->HeroSkinData->HeroInfos;
    const int next = addition.unlockSkinIndex + 1;
    // The bounds are tested before skins[next] is read. Skins open strictly in order and at most
    // one per call: with skin 1 unlocked, 5 adverts watched and skin 2 asking for 5, skin 2 opens
    // now, and skin 3 waits for a later call even if its count is met too.
    if (next < 1 || next >= static_cast<int>(skins.size()) ||
        skins[next].unLockAdCount > addition.watchAdCount)
        return;
    addition.unlockSkinIndex = next;
    addition.showSkinRed = true;
    Save();
}
