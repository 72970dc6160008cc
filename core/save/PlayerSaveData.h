// The player record, "playerData.json": money, stage levels, skill tiles and groups, timed boosts,
// daily counters, story and tutorial state.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/save/SaveJsonData.h"
#include "engine/base/Reflect.h"
#include "skills/SkillGroup.h"

class GameManager::PlayerSaveData : public SaveJsonData {
public:
    int baseHealth = 0;
    int baseAttack = 0;
    std::vector<std::string> equipSkills;
    std::vector<std::string> playerSkills;
    std::optional<std::string> saveMoney;
    std::optional<std::string> saveCoin;
    int exp = 0;
    int level = 0;
    int maxSkillLevel = 1;
    std::vector<std::string> purchaseList;
    std::vector<int> purchaseCountList;
    std::string lastOfflineTime;  // stored moment; "" means never
    int curYear = 0;
    int firstLogInDay = -1;
    int dayOfYear = -1;
    int hourOfDay = -1;
    bool canGetSignReward = false;
    int getSignRewardDay = 0;
    int storyId = 0;
    int stepId = 0;
    std::vector<SkillGroup> playerSkillGroups;
    int currentSceneLevel = 1;
    int buyLevel = 1;
    int buyMat = 0;
    int shortageLevel = 0;
    int shortageMat = 0;
    std::string lastAutoMergeTime = "0";
    std::string lastDoubleAttackTime = "0";
    int cacheDoubleAttackDuration = 0;
    std::string lastDoubleBonusTime = "0";
    int cacheDoubleBonusDuration = 0;
    std::vector<std::string> ADIntervalTime{"0", "0", "0", "0"};
    std::vector<int> BoxAdCount{0, 0, 0, 0};
    bool hasLoadWatchThenCostAD = false;
    std::string lastStoryShowTime = "0";
    int storyShowCount = 8;
    int failedBossLevel = -1;
    bool haveItemLevelUp = false;
    std::vector<std::string> collectStoryReward;
    int curGuideState = 0;
    int maxPassedSceneLevel = 1;
    int opLoaded = 0;
    std::vector<std::string> newSkillHint;
    int storyAdCount = 0;
    int doubleAttackAdCount = 0;
    int doubleBonusAdCount = 0;
    int resetYear = -1;  // year of the last daily reset; older records lack it

    FIELDS(engine::NoBase, baseHealth, baseAttack, equipSkills, playerSkills, saveMoney, saveCoin, exp, level,
           maxSkillLevel, purchaseList, purchaseCountList, lastOfflineTime, curYear, firstLogInDay, dayOfYear,
           hourOfDay, canGetSignReward, getSignRewardDay, storyId, stepId, playerSkillGroups,
           currentSceneLevel, buyLevel, buyMat, shortageLevel, shortageMat, lastAutoMergeTime,
           lastDoubleAttackTime, cacheDoubleAttackDuration, lastDoubleBonusTime, cacheDoubleBonusDuration,
           ADIntervalTime, BoxAdCount, hasLoadWatchThenCostAD, lastStoryShowTime, storyShowCount,
           failedBossLevel, haveItemLevelUp, collectStoryReward, curGuideState, maxPassedSceneLevel, opLoaded,
           newSkillHint, storyAdCount, doubleAttackAdCount, doubleBonusAdCount, resetYear)

    // The readable properties the file carries before the members.
    template <class V>
    void visitSaveProperties(V&& v) const {
        v("GetFileName", GetFileName());
        v("canLvUp", canLvUp());
        v("isFirstLoad", isFirstLoad);
    }

    std::string GetFileName() const override { return "playerData.json"; }
    std::shared_ptr<SaveJsonData> GetDefault() const override;
    void ValidateAfterLoad() override;

    bool canLvUp() const { return exp >= nextStepExp; }

    void AddMoney(double value) { _money += value; }
    void SubMoney(double value) { _money = value > _money ? 0 : _money - value; }
    double GetMoney() const { return _money; }
    void AddCoin(double value) { _coin += value; }
    void SubCoin(double value) { _coin -= value; }
    double GetCoin() const { return _coin; }
    // Below 10,000 the amount as it is; otherwise divided by the largest power 10,000^k that leaves at
    // least 1, with k added to unit.
    static double onMoneyChange(double curMoney, int& unit);

    int GetCurExp() const { return exp - lastStepExp; }
    int GetCurUpExp() const { return nextStepExp - lastStepExp; }
    void onLevelUp();
    // Prepares a record just read: money from its text, the purchase index, the level steps.
    void onLoadData();
    void AddBuySkillCount(const std::string& identity);
    int GetSkillBuyCount(const std::string& identity) const;

private:
    std::map<std::string, int> purchasedDic;
    int lastStepExp = 0;
    int nextStepExp = 0;
    double _money = 0;
    double _coin = 0;
};
