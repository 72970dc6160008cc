// The game manager: holds the player's two save records for the run, starts the game (configuration,
// records, the first panel), keeps the stage ladder, begins every battle and pauses and resumes it by
// the top panel, and stamps the offline moment and saves when the application is paused or quits.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BoardBoxType.h"
#include "core/MainAdType.h"
#include "core/MonoSinglton.h"
#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "features/equipment/EquipmentData.h"
#include "skills/SkillGroupData.h"

class CAcupoint;
class CEquipment;
class PlayerAcupoint;
class PlayerEquipment;
class SceneLevelData;
class SkillGroup;

class GameManager : public MonoSinglton<GameManager> {
public:
    class PlayerSaveData;
    class AdditionSaveData;

    NAMED_ENUM_NESTED(GameMode, int, ShowMode = 0, SceneLevelMode = 1, ChallengeMode = 2)
    NAMED_ENUM_NESTED(BGMState, int, Invaild = 0, Normal = 1, Boss = 2)
    NAMED_ENUM_NESTED(BuySkillResult, int, Succeed = 0, LackMoney = 1, Failed = 2)

    GameManager();
    ~GameManager() override;

    BGMState bgmState = BGMState::Invaild;
    bool inAutoMergingAnima = false;

    GameMode gameMode() const { return gameMode_; }
    double displayMoney() const { return displayMoney_; }
    int moneyUnit() const { return moneyUnit_; }
    bool isShowOffline() const { return isShowOffline_; }
    bool CanSave() const { return CanSave_; }
    bool ShowEQGuide() const { return ShowEQGuide_; }
    bool hasRandomMoney() const { return hasRandomMoney_; }
    bool hasRandomLvUp() const { return hasRandomLvUp_; }

    // The records held for the run; the addition record is none in the demo mode.
    PlayerSaveData* GetPlayerData() const { return playerSaveData.get(); }
    AdditionSaveData* GetAdditionData() const { return additionSaveData.get(); }

    void SetGameMode(GameMode mode);
    std::shared_ptr<SceneLevelData> GetCurrentSceneLevel() const;

    void PauseBattle();
    void ResumeBattle();
    void CheckResumeBattle();
    void BeginBattle(const std::string& spawnIdentity);
    void BeginShowBattle();
    void BeginChallengeBattle(const std::string& spawnIdentity);
    void BeginSceneLevelBattle();
    void NextSceneLevel();
    void LastSceneLevel();
    int GetEquipmentSlotCount() const;
    void CheckIsHaveEnemyDieEffect();
    // Builds the demo mode's player record.
    void Test();

    // Saving.
    void Load();
    void Save();
    void SetCanSave(bool canSave);

    // Money and coins.
    void GainMoney(double amount);
    bool CostMoney(double amount);
    void onMoneyChanged();
    void GainCoin(double amount);
    bool CostCoin(double amount);

    // Purchases, materials and tiles.
    BuySkillResult BuySkill(int slot);
    // A reward box into the storage grid's first empty slot; nothing while the grid is full.
    void GainBox(BoardBoxType type);
    void GainBuyLevelMat(int count);
    bool BuyLevelUp();
    void SyncHaveItemLevelUp();
    void GianShortageLvMat(int count);
    bool ShortageLevelUp();
    bool AddPlayerSkill(const std::string& tile);
    void onGainSkill(const std::string& tile);
    void SaveShortageData(std::vector<std::string> tiles);
    void SaveEquipmentData(std::vector<std::string> tiles);
    // The player's record of that group, or nothing.
    SkillGroup* GetSkillGroup(SkillGroupData::GroupType type) const;

    // Rank and experience.
    bool isMaxLevel() const;
    void GainExp(int amount);
    float GetCurExp() const;
    float GetCurUpExp() const;
    bool GetCanLvUp() const;
    void LevelUp();

    // New-skill marks: the group's member name, '#' and the skill's index in its group.
    bool isNewSkill(SkillGroupData::GroupType type, int index) const;
    void RemoveNewSkill(SkillGroupData::GroupType type, int index);

    // Equipment pieces: the bag in the addition record, the worn set on the hero.
    void GainEquipment(const PlayerEquipment& piece, bool worn);
    void CheckEquipmentGuide();
    // Whether a piece came out: the first bag entry equal to its text, or the worn piece of its type.
    bool RemoveEquipment(const PlayerEquipment& piece, bool worn);
    void RefreshEquipment(const std::vector<PlayerEquipment>& pieces);
    int getEquipMat() const;
    void GainEquipMat(int count);
    bool CostEquipMat(int count);
    // The hero's worn piece of that type, or nothing.
    const PlayerEquipment* GetCurEquipment(EquipmentData::EquipmentTpye type) const;
    bool UseEquipment(const PlayerEquipment& piece);
    void UnuseEquipment(const PlayerEquipment& piece);
    void ChangeSortType();
    // The hero's worn-equipment component, or nothing while there is no hero.
    CEquipment* HeroEquipment() const;

    // Timed boosts and the story cooldown: seconds left (0 when over), and their start after an advert.
    float GetAutoMergeRestTime() const;
    void SyncAutoMerge();
    float GetDoubleAttackRestTime() const;
    void SyncDoubleAttack();
    float GetDoubleBonusRestTime() const;
    void SyncDoubleBonus();
    float GetStoryShowRestTime() const;
    void SyncStoryShow();
    // Adverts watched today for one of the main screen's offers.
    void SyncMainAdCount(MainAdType type);
    int GetMainAdCount(MainAdType type) const;
    // A new cycle of five adverts of that kind begins.
    void ResetMainAdCount(MainAdType type);
    float GetAtkDurationMulti() const;
    float GetBonusDurationMulti() const;
    // The hero's meridians, or nothing while there is no hero.
    CAcupoint* HeroAcupoint() const;

    // Daily and per-second upkeep of the counters, box timers and today's free equipment.
    void ResetBox(bool newDay);
    void RefreshFreeEquip();

    // Acupoint power: meditation, its speed-ups and collection, and opening meridian points.
    bool SyncGainAcuPower();
    void FasterGainAcuPower();
    float GetGainAcuRestTime() const;
    double EndGainAcupower(bool isDouble);
    bool GainAcupoint(int uid, int pointIndex);
    const PlayerAcupoint* FindPlayerAcupoint(int uid) const;
    int GetAcuTreasureAddition() const;
    bool AllAcupointsUnlock() const;

    // Boss retry, challenge wins, tutorial step.
    bool canChallengeBoss(int sceneLevel) const;
    void SetChallengeBoss();
    void ChallengeLevelUp(int mapIndex);
    void SetCurGuideState(int guideState);
    int GetCurGuideState() const;

    // Adverts and hero skins.
    void NotifyAdShow();
    void CheckSkillRed();

    // Offline earnings: computed at the main screen's start and after a resume.
    double CalculateOfflineMoney() const;
    void CheckOfflineMoney();
    void SetGainOfflineMoney();
    // The earnings last computed, which the earnings panel pays.
    double GetOfflineMoney() const { return offlineMoney; }

    // The random money and level-up offers of the main screen.
    float GetRandomMoneyRestTime() const;
    float GetRandomLvRestTime() const;
    void ResetRandomMoney();
    void ResetRandomLvUp();
    void TestGenRandomMoney();
    void TestGenRandomLvUp();

    // Reward fly effects: icons burst from a point and fly to a counter; `callback` runs once when the
    // last has arrived (at once when the effect cannot be shown, so the reward is still counted).
    void ShowCoinAddEffect(engine::Vec3 startWorld, engine::SceneObject* target, engine::SceneObject* parent,
                           std::function<void()> callback, bool isMoney, int count);
    void ShowSteelAddEffect(engine::Vec3 startWorld, engine::SceneObject* target, engine::SceneObject* parent,
                            std::function<void()> callback, int count);

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    void StampOfflineTime();
    void CheckOpenOffline();
    void CheckRandomMoney();
    void CheckRandomLvUp();
    bool TopIsBattleScreen() const;
    int* MainAdCounter(MainAdType type) const;

    // The meridians last found on the hero. A component stays the first of its kind on its object
    // while it lives (components are only ever added after it), so it is the answer again until it is
    // destroyed or the fight has another hero.
    mutable engine::Ref<engine::Component> heroAcupoint_;

    std::shared_ptr<PlayerSaveData> playerSaveData;
    std::shared_ptr<AdditionSaveData> additionSaveData;
    double offlineMoney = 0;
    bool openOffline = false;
    float randomMoneyGenTimer = 0, randomMoneyShowTimer = 0;
    float randomMoneyGenHeap = -1;
    float randomLvUpGenTimer = 0, randomLvUpShowTimer = 0;
    float randomLvUpGenHeap = -1;
    GameMode gameMode_ = GameMode::ShowMode;
    double displayMoney_ = 0;
    int moneyUnit_ = -1;
    bool isShowOffline_ = false;
    bool CanSave_ = true;
    bool startFailed_ = false;  // no configuration, or a save it may not open: the game only ends
    bool ShowEQGuide_ = false;
    bool hasRandomMoney_ = false;
    bool hasRandomLvUp_ = false;
    bool startedUp_ = false;
};
