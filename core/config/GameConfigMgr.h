// Loads the whole configuration once, at creation, and answers lookups by identifier for the run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "combat/battle/SpawnData.h"
#include "combat/fighter/EnemyData.h"
#include "core/MonoSinglton.h"
#include "core/config/AwardConfig.h"
#include "core/config/BuyConfigTable.h"
#include "core/config/GameConfig.h"
#include "core/config/SceneLevelTable.h"
#include "features/acupoints/AcupointsData.h"
#include "features/challenge/ChallengeData.h"
#include "features/equipment/EquipmentData.h"
#include "features/equipment/UnitData.h"
#include "skills/SkillData.h"

class GameConfigMgr : public MonoSinglton<GameConfigMgr> {
public:
    // Loads everything, in the order the lookups depend on; the creation step runs it. A missing
    // "Config/GameConfig" is fatal: it is thrown as std::runtime_error naming the path (the engine logs
    // it as an error) and nothing else loads, so start-up must stop when IsLoaded() is false.
    void Load();
    bool IsLoaded() const { return gameConfig_ != nullptr; }
    // Why the configuration could not be loaded (empty when it was), in words for the player.
    const std::string& LoadError() const { return loadError_; }
    // What a saved game needs of the configuration and it lacks (no configuration; a stage, buy or star
    // table missing, empty or with bad rows), in words; empty when nothing. The game must not start
    // on such a configuration: the checks after reading a save would cut the progress down.
    std::string IncompleteForSaves() const;

    std::shared_ptr<SkillData> FindSkillData(std::string_view identity) const;
    std::shared_ptr<EnemyData> FindEnemyDataByUid(std::string_view identity) const;
    // The enemies of one EnemyLevel in load order, or nothing.
    const std::vector<std::shared_ptr<EnemyData>>* FindEnemyDataByLv(int level) const;
    std::shared_ptr<SpawnData> FindSpawnData(std::string_view identity) const;
    // The rank at that index of the configuration's ranks, or nothing.
    const GameConfig::LevelInfo* FindLevelInfo(int rank) const;
    std::shared_ptr<SkillGroupData> FindSkillGroup(SkillGroupData::GroupType type) const;
    // The stage level's row, or nothing when the table lacks the level.
    std::shared_ptr<SceneLevelData> FindSecenLevelData(int level) const;
    std::shared_ptr<BuyConfigTable::BuyConfigData> FindBuyData(int buyLevel) const;
    std::shared_ptr<AwardConfig> FindAwardConfig(std::string_view assetName) const;
    std::shared_ptr<EquipmentData> FindEquipmentData(std::string_view identity) const;
    // Every piece of that type whose identity does not contain "test", in load order.
    std::vector<std::shared_ptr<EquipmentData>> FindEquipmentByType(EquipmentData::EquipmentTpye type) const;
    std::shared_ptr<AcupointsData> FindAcupointsData(int uid) const;
    std::shared_ptr<UnitData> FindUnitsData(std::string_view identity) const;

    int MaxSceneLevel() const { return sceneLevelTable.maxSceneLevel(); }
    int MaxBuyLevel() const { return buyTable.MaxBuyLevel(); }
    int MaxSkillLv() const { return maxSkillLv_; }
    int MaxAcupointUid() const { return maxAcupointUid_; }
    int MaxAcupointIndex() const { return maxAcupointIndex_; }
    const std::shared_ptr<GameConfig>& gameConfig() const { return gameConfig_; }

    std::vector<ChallengeData> ChallengeDatas;  // maps in the order of the challenge asset

protected:
    void onCreate() override;

private:
    void LoadSkill();
    void LoadEnemy();
    void LoadSpawn();
    void LoadReward();
    void LoadAcupoints();
    void LoadTable();
    void LoadChallenge();
    void LoadEquipment();
    void LoadUnit();

    std::map<std::string, std::shared_ptr<SkillData>, std::less<>> skillDatas;
    std::map<std::string, std::shared_ptr<EnemyData>, std::less<>> enemyIdDatas;
    std::map<int, std::vector<std::shared_ptr<EnemyData>>> enemyLvDatas;
    std::map<std::string, std::shared_ptr<SpawnData>, std::less<>> spawnDatas;
    SceneLevelTable sceneLevelTable;
    BuyConfigTable buyTable;
    std::map<std::string, std::shared_ptr<AwardConfig>, std::less<>> AwardConfigDic;
    std::map<std::string, std::shared_ptr<EquipmentData>, std::less<>> equipmentDatas;
    std::vector<std::shared_ptr<EquipmentData>> equipmentOrder_;  // the equipment map in insertion order
    std::map<int, std::shared_ptr<AcupointsData>> acupointsDatas;
    std::map<std::string, std::shared_ptr<UnitData>, std::less<>> unitsDatas;
    int maxSkillLv_ = 0;
    std::shared_ptr<GameConfig> gameConfig_;
    std::string loadError_;
    int maxAcupointUid_ = 1;
    int maxAcupointIndex_ = 0;
};
