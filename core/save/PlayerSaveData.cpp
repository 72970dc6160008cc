/*
 * Builds the new-game player record, repairs one read from disk, and keeps the values derived from
 * it. ValidateAfterLoad measures a read record against a fresh one from GetDefault and replaces
 * what cannot be right. onLoadData then turns the saved texts and lists into the working money,
 * the purchase index and the level steps. It has to run after validation, because the index relies
 * on the two purchase lists having equal length. The purchase methods keep lists and index in step
 * from then on.
 */
#include "core/save/PlayerSaveData.h"

#include <array>
#include <climits>
#include <cmath>

#include "core/config/GameConfigMgr.h"
#include "core/save/SaveRecordCheck.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "screens/board/SkillTileText.h"
#include "tutorials/GuideManager.h"

namespace {

constexpr size_t kEquipSlots = 5;
constexpr size_t kStorageSlots = 10;
constexpr int kMaxShortageLevel = 5;
// The order matters: position i here is the group expected at playerSkillGroups[i], both when a
// new record is filled and when a read one is checked.
constexpr std::array kGroups{SkillGroupData::GroupType::A, SkillGroupData::GroupType::B,
                             SkillGroupData::GroupType::C};

// A new-skill mark: a group letter, '#' and a group-skill index ("B#1").
bool isNewSkillMark(const std::string& text) {
    // The length test comes first because text[1] and the index after it are read without further
    // checks. "B#" is too short, and "AB#1" fails because its second character is not '#'.
    if (text.size() < 3 || text[1] != '#' || !engine::enumParse<SkillGroupData::GroupType>(text.substr(0, 1)))
        return false;
    // For "B#1" this parses "1". "B#x" yields no number and "B#-1" a negative one, so both are
    // refused.
    const auto index = engine::parseInt(std::string_view(text).substr(2));
    return index && *index >= 0;
}

// Repairs the tiles in place, so the number of slots and the positions of the good tiles stay as
// they were. Without boxesAllowed only empty slots and skill tiles pass.
void checkTiles(const SaveRecordCheck& check, const char* member, std::vector<std::string>& tiles,
                bool boxesAllowed) {
    using Kind = SkillTileText::Kind;
    for (auto& tile : tiles) {
        const auto entry = SkillTileText::Parse(tile);
        if (entry && (boxesAllowed || entry->kind == Kind::Empty || entry->kind == Kind::Tile)) continue;
        check.Warn(member, "holds \"" + tile + "\"");
        // "Null" is the text of an empty slot, the same one GetDefault fills the slots with.
        tile = "Null";
    }
}

}  // namespace

std::shared_ptr<SaveJsonData> GameManager::PlayerSaveData::GetDefault() const {
    auto fresh = std::make_shared<PlayerSaveData>();
    const auto config = GameConfigMgr::Instance()->gameConfig();
    // A missing config counts as not guided, so the record then starts with a tile in the first
    // slot.
    const bool guided = config && config->isOpenGuide;
    fresh->equipSkills.assign(kEquipSlots, "Null");
    if (!guided) fresh->equipSkills[0] = "A,1";
    fresh->playerSkills.assign(kStorageSlots, "Null");
    fresh->saveMoney = "100";
    fresh->saveCoin = kSavedZero;
    for (const auto type : kGroups) fresh->playerSkillGroups.push_back(SkillGroup::GetDefault(type));
    fresh->shortageLevel = kMaxShortageLevel;
    return fresh;
}

void GameManager::PlayerSaveData::ValidateAfterLoad() {
    const SaveRecordCheck check(GetFileName());
    // The source of the replacement values below, so a repaired member gets what a new game would
    // have.
    const auto fresh = std::static_pointer_cast<PlayerSaveData>(GetDefault());

    check.MoneyText("saveMoney", saveMoney, fresh->saveMoney.value_or(kSavedZero));
    check.MoneyText("saveCoin", saveCoin, fresh->saveCoin.value_or(kSavedZero));
    if (check.Size("equipSkills", equipSkills, kEquipSlots, fresh->equipSkills))
        checkTiles(check, "equipSkills", equipSkills, false);
    if (check.Size("playerSkills", playerSkills, kStorageSlots, fresh->playerSkills))
        checkTiles(check, "playerSkills", playerSkills, true);
    // The lists are parallel: entry i of one belongs to entry i of the other. When the lengths
    // differ the pairs can no longer be trusted, and an index from the longer list could run past
    // the end of the shorter, so both are emptied.
    if (purchaseList.size() != purchaseCountList.size()) {
        check.Warn("purchaseList", "and purchaseCountList differ in length");
        purchaseList.clear();
        purchaseCountList.clear();
    }

    check.AtLeast("exp", exp, 0, 0);
    check.AtLeast("level", level, 0, 0);
    // A limit of 0 or less is no usable limit. INT_MAX then takes its place, so that saved
    // progress is not reset for want of a config. The buy level below is treated the same way.
    const int maxScene = GameConfigMgr::Instance()->MaxSceneLevel();
    check.InRange("currentSceneLevel", currentSceneLevel, 1, maxScene > 0 ? maxScene : INT_MAX, 1);
    check.InRange("maxPassedSceneLevel", maxPassedSceneLevel, 1, maxScene > 0 ? maxScene : INT_MAX, 1);
    const int maxBuy = GameConfigMgr::Instance()->MaxBuyLevel();
    check.InRange("buyLevel", buyLevel, 1, maxBuy > 0 ? maxBuy : INT_MAX, 1);
    check.AtLeast("buyMat", buyMat, 0, 0);
    check.InRange("shortageLevel", shortageLevel, 0, kMaxShortageLevel, fresh->shortageLevel);
    check.AtLeast("shortageMat", shortageMat, 0, 0);
    check.AtLeast("getSignRewardDay", getSignRewardDay, 0, 0);
    // -1 is the member's initial value, so it has to pass as the lower bound.
    check.AtLeast("failedBossLevel", failedBossLevel, -1, -1);
    check.AtLeast("cacheDoubleAttackDuration", cacheDoubleAttackDuration, 0, 0);
    check.AtLeast("cacheDoubleBonusDuration", cacheDoubleBonusDuration, 0, 0);
    check.InRange("curGuideState", curGuideState, 0, static_cast<int>(GuideManager::GuideState::Max), 0);

    // Here an empty text is a valid value and also the fallback. The moments below use "0"
    // instead, matching their initializers in the header.
    check.Moment("lastOfflineTime", lastOfflineTime, true, "");
    check.Moment("lastAutoMergeTime", lastAutoMergeTime, false, "0");
    check.Moment("lastDoubleAttackTime", lastDoubleAttackTime, false, "0");
    check.Moment("lastDoubleBonusTime", lastDoubleBonusTime, false, "0");
    check.Moment("lastStoryShowTime", lastStoryShowTime, false, "0");
    if (check.Size("ADIntervalTime", ADIntervalTime, 4, fresh->ADIntervalTime))
        for (auto& moment : ADIntervalTime) check.Moment("ADIntervalTime", moment, false, "0");
    check.Size("BoxAdCount", BoxAdCount, 4, fresh->BoxAdCount);

    // The count has to be right before the loop below, which indexes playerSkillGroups by the
    // positions of kGroups.
    if (playerSkillGroups.size() != kGroups.size()) {
        check.Warn("playerSkillGroups",
                   "holds " + std::to_string(playerSkillGroups.size()) + " groups instead of 3");
        playerSkillGroups = fresh->playerSkillGroups;
    }
    for (size_t i = 0; i < kGroups.size(); ++i) {
        std::string problem;
        // A group is judged against the type its position calls for. One that fails is replaced
        // alone, and the other groups keep their progress.
        if (playerSkillGroups[i].IsValidFor(kGroups[i], problem)) continue;
        check.Warn("playerSkillGroups[" + std::to_string(i) + "]", problem);
        playerSkillGroups[i] = fresh->playerSkillGroups[i];
    }
    // This list has no fixed length, so a malformed mark is dropped, not replaced.
    std::erase_if(newSkillHint, [&](const std::string& mark) {
        if (isNewSkillMark(mark)) return false;
        check.Warn("newSkillHint", "holds \"" + mark + "\"");
        return true;
    });
}

double GameManager::PlayerSaveData::onMoneyChange(double curMoney, int& unit) {
    // Small and negative amounts come back unchanged, with unit untouched.
    if (curMoney < 10000) return curMoney;
    int k = 1;
    while (curMoney / std::pow(10000.0, k + 1) >= 1) ++k;
    // k is added, not assigned, so the caller sets the starting unit. 25,000,000 stops at k = 1
    // and gives 2500. 250,000,000 reaches k = 2, since dividing by 10,000^2 still leaves 2.5, and
    // gives 2.5.
    unit += k;
    return curMoney / std::pow(10000.0, k);
}

// Recomputes the experience bounds of the current level; the level itself is not changed here.
// With nextExp values 10, 20, 30 and level 2, lastStepExp becomes 30 and nextStepExp 60.
void GameManager::PlayerSaveData::onLevelUp() {
    const auto config = GameConfigMgr::Instance()->gameConfig();
    // Keeps levelInfos[level] in range. Without a config, or past the last entry, both steps keep
    // their former values.
    if (!config || level >= static_cast<int>(config->levelInfos.size())) return;
    lastStepExp = 0;
    for (int i = 0; i < level; ++i) lastStepExp += config->levelInfos[i].nextExp;
    nextStepExp = lastStepExp + config->levelInfos[level].nextExp;
    engine::Log::info("Cur Exp = " + std::to_string(exp) + "   => " + std::to_string(lastStepExp) + "/" +
                      std::to_string(nextStepExp));
}

void GameManager::PlayerSaveData::onLoadData() {
    engine::Log::info("Save Money = " + saveMoney.value_or(""));
    // A text that gives no amount counts as 0. AddMoney and SubMoney change only the number, not
    // saveMoney.
    _money = SaveRecordCheck::Amount(saveMoney.value_or("0")).value_or(0);
    _coin = SaveRecordCheck::Amount(saveCoin.value_or("0")).value_or(0);
    purchasedDic.clear();
    // try_emplace keeps the first position of an identity that occurs twice, so later purchases
    // are counted on that first entry.
    for (size_t i = 0; i < purchaseList.size(); ++i)
        purchasedDic.try_emplace(purchaseList[i], static_cast<int>(i));
    onLevelUp();
}

// Needs the index from onLoadData: with an index not yet built, a known identity would be appended
// a second time.
void GameManager::PlayerSaveData::AddBuySkillCount(const std::string& identity) {
    if (const auto it = purchasedDic.find(identity); it != purchasedDic.end()) {
        ++purchaseCountList[it->second];
        return;
    }
    purchaseList.push_back(identity);
    purchaseCountList.push_back(1);
    // The index is the position just filled: the first purchase into empty lists gets 0.
    purchasedDic[identity] = static_cast<int>(purchaseList.size()) - 1;
}

int GameManager::PlayerSaveData::GetSkillBuyCount(const std::string& identity) const {
    const auto it = purchasedDic.find(identity);
    return it == purchasedDic.end() ? 0 : purchaseCountList[it->second];
}
