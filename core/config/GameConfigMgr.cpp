/*
 * Reads the main configuration asset, then each folder of assets and the two tables, into maps
 * that the Find methods search. Load runs at creation and fixes the order; the main asset comes
 * first because the money units, the challenge maps and the skill groups are taken from it. Where
 * an identifier is repeated, the first asset loaded wins and the repeat is logged. The Find
 * methods answer a null or empty result for an unknown identifier, so callers must test it.
 * IncompleteForSaves is a separate check to make after loading, since a missing table does not
 * stop Load.
 */
#include "core/config/GameConfigMgr.h"

#include <stdexcept>

#include "core/Utils.h"
#include "core/config/CSVTableManager.h"
#include "core/text/ExtensionLan.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"

namespace {
constexpr std::string_view kGameConfigPath = "Config/GameConfig";

// Display texts of the configuration go through the language table once, at load.
std::string lan(const std::string& text) {
    return ExtensionLan::Lan(text);
}

// Gives each asset together with its path, which the callers need for error messages. Paths that
// do not load are left out, and the others keep the order of the folder listing; that order
// decides which of two assets with the same identifier is kept.
template <class T>
std::vector<std::pair<std::string, std::shared_ptr<T>>> loadFolder(std::string_view folder) {
    std::vector<std::pair<std::string, std::shared_ptr<T>>> assets;
    for (const auto& path : engine::Resources::list(folder))
        if (auto asset = engine::Resources::load<T>(path)) assets.emplace_back(path, std::move(asset));
    return assets;
}

// "Config/Reward/Box" gives "Box"; a path without a slash is returned whole.
std::string assetName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Relies on emplace leaving an existing entry untouched. The answer tells the caller whether the
// asset was added, so that a second list, such as enemies by level or equipment in order, takes in
// exactly the assets the map holds.
template <class Map, class Key, class V>
bool addUnique(Map& map, const Key& key, const V& value, const std::string& path, std::string_view what) {
    if (map.emplace(key, value).second) return true;
    std::string keyText;
    if constexpr (std::is_arithmetic_v<Key>)
        keyText = std::to_string(key);
    else
        keyText = "\"" + std::string(key) + "\"";
    engine::Log::error(path + ": repeated " + std::string(what) + " " + keyText + "; the first one is kept");
    return false;
}

// A missing key gives an empty pointer and, unlike operator[], adds no entry. The string maps use
// std::less<>, which lets a string_view be searched without building a string first.
template <class Map>
auto findIn(const Map& map, const auto& key) -> typename Map::mapped_type {
    const auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}
}  // namespace

REGISTER_COMPONENT(GameConfigMgr)

void GameConfigMgr::onCreate() {
    // Registered first (the base step): the tables look spawn sets and skills up through Instance().
    MonoSinglton::onCreate();
    Load();  // a second manager (one placed in a scene) loads its own copy, as any component would
}

void GameConfigMgr::Load() {
    gameConfig_ = engine::Resources::load<GameConfig>(kGameConfigPath);
    if (!gameConfig_) {
        loadError_ = "Fatal: the game configuration \"" + std::string(kGameConfigPath) +
                     "\" is missing or unreadable; the game cannot start";
        // gameConfig_ is still null here, so IsLoaded answers false, and the text kept in
        // loadError_ is what IncompleteForSaves returns later.
        throw std::runtime_error(loadError_);
    }
    loadError_.clear();
    Utils::SetMoneyUnit(gameConfig_->moneyUnit);
    LoadSkill();
    LoadEnemy();
    LoadSpawn();
    LoadReward();
    LoadAcupoints();
    LoadTable();
    LoadChallenge();
    LoadEquipment();
    LoadUnit();
    // Left to the end, when every lookup map has been filled; it loads the star tables that
    // IncompleteForSaves inspects.
    gameConfig_->InitConfig();
}

// Stops at the first problem and describes that one alone: first the main asset, then the stage
// table, the buy table and the skill groups.
std::string GameConfigMgr::IncompleteForSaves() const {
    if (!IsLoaded()) return loadError_;
    const auto fatal = [](const std::string& lack) { return "Fatal: " + lack + "; the game cannot start"; };
    const auto whole = [&](const CSVTable& table, int rows) -> std::string {
        if (rows <= 0) return fatal("the table \"" + table.TableName() + "\" is missing or holds no rows");
        // One refused row is enough, even if all the others were read: a text cut off in the
        // middle often ends in a partial row, and the levels after it would be missing.
        if (table.RefusedRows() > 0)
            return fatal("the table \"" + table.TableName() + "\" has " +
                         std::to_string(table.RefusedRows()) + " bad rows (is it cut short?)");
        return {};
    };
    if (auto problem = whole(sceneLevelTable, MaxSceneLevel()); !problem.empty()) return problem;
    if (auto problem = whole(buyTable, MaxBuyLevel()); !problem.empty()) return problem;
    for (const auto type :
         {SkillGroupData::GroupType::A, SkillGroupData::GroupType::B, SkillGroupData::GroupType::C}) {
        const auto group = FindSkillGroup(type);
        const std::string name = "skill group " + std::string(engine::enumName(type));
        if (!group || group->groupSkillDatas.empty()) return fatal("the " + name + " is missing");
        // MaxStarLevel takes the index from 0, while the message counts from 1, so index 0 is
        // reported as skill 1.
        for (size_t i = 0; i < group->groupSkillDatas.size(); ++i)
            if (group->MaxStarLevel(static_cast<int>(i)) <= 0)
                return fatal("the star table of the " + name + "'s skill " + std::to_string(i + 1) + " (\"" +
                             group->groupSkillDatas[i].SingleSkillListTable +
                             "\") is missing or holds no rows");
    }
    return {};
}

void GameConfigMgr::LoadSkill() {
    for (const auto& [path, skill] : loadFolder<SkillData>("Config/Skills")) {
        // FindSkillData answers the first skill loaded with an identity; a repeat is logged and
        // stays out of the map.
        if (!skillDatas.emplace(skill->identity, skill).second)
            engine::Log::error("Skill Data Same Identity = " + skill->identity + " (" + path + ")");
        // Every skill is translated, added or not: the asset is shared with whoever else loads it.
        skill->skillName = lan(skill->skillName);
        skill->skillTypeName = lan(skill->skillTypeName);
    }
}

void GameConfigMgr::LoadEnemy() {
    for (const auto& [path, enemy] : loadFolder<EnemyData>("Config/Enemy")) {
        // Done before the identity test, so the buff parameters of a repeated enemy are checked as
        // well.
        for (size_t i = 0; i < enemy->enemySkillList.size(); ++i)
            enemy->enemySkillList[i].buffData.CheckParams(path + ": enemySkillList[" + std::to_string(i) +
                                                          "]");
        // The list by level grows only when the identity was new, so both lookups hold the same
        // enemies. The first enemy of a level creates its list.
        if (addUnique(enemyIdDatas, enemy->Identity, enemy, path, "enemy identity"))
            enemyLvDatas[enemy->EnemyLevel].push_back(enemy);
    }
}

void GameConfigMgr::LoadSpawn() {
    for (const auto& [path, spawn] : loadFolder<SpawnData>("Config/SpawnEnemy"))
        addUnique(spawnDatas, spawn->Identity, spawn, path, "spawn set identity");
}

void GameConfigMgr::LoadReward() {
    for (const auto& [path, award] : loadFolder<AwardConfig>("Config/Reward")) {
        award->LoadTable();
        // The key is the last part of the path, not a field of the asset. Renaming the asset
        // changes what FindAwardConfig must be given, and two paths that end in the same name
        // collide.
        addUnique(AwardConfigDic, assetName(path), award, path, "reward configuration name");
    }
}

void GameConfigMgr::LoadAcupoints() {
    for (const auto& [path, line] : loadFolder<AcupointsData>("Config/Acupoint")) {
        // Leaves before the maximum and the names are touched, so a repeated line has no effect
        // beyond its log entry.
        if (!addUnique(acupointsDatas, line->uid, line, path, "acupoint line uid")) continue;
        if (line->uid > maxAcupointUid_) {
            maxAcupointUid_ = line->uid;
            maxAcupointIndex_ = static_cast<int>(line->acupoints.size()) - 1;
        }
        for (auto& point : line->acupoints) point.acupName = lan(point.acupName);
    }
}

// The results are not tested here. A missing text leaves its table empty, and IncompleteForSaves
// then reports it.
void GameConfigMgr::LoadTable() {
    CSVTableManager::Instance()->LoadTable("Config/Table/BuyConfig", buyTable);
    CSVTableManager::Instance()->LoadTable("Config/Table/SceneLevelTable", sceneLevelTable);
}

void GameConfigMgr::LoadChallenge() {
    ChallengeDatas.clear();
    const auto& asset = gameConfig_->ChallengeAsset;
    if (!asset) return;
    for (size_t i = 0; i < asset->challengeSet.size(); ++i) {
        // Must be a reference: the tips pointer made below points into this entry, and a copy
        // would be gone at the end of the pass.
        auto& entry = asset->challengeSet[i];
        ChallengeData map;
        map.mapIndex = static_cast<int>(i);
        // The translation goes into the map's own field, so the asset keeps the original text,
        // unlike the skill names, which are overwritten in place.
        map.mapName = lan(entry.mapName);
        map.mapIcon = entry.mapIcon;
        map.mapBigIcon = entry.mapBigIcon;
        map.unlockLevel = entry.unlockLevel;
        map.awardConfig = entry.awardId;
        // A box outside "Config/Reward" has not read its lottery table yet; reading it twice does nothing.
        if (map.awardConfig) map.awardConfig->LoadTable();
        // Shares ownership of the whole asset while pointing at one list inside it. The tips are
        // not copied, and the asset lives as long as any map refers to it.
        map.challengeTips = std::shared_ptr<std::vector<std::string>>(asset, &entry.chalengeTips);
        if (!entry.challengeItems.empty()) {
            map.LoadTable(entry.challengeItems);
        } else {
            engine::Log::error(std::string(kGameConfigPath) + ": ChallengeAsset.challengeSet[" +
                               std::to_string(i) + "].challengeItems: no stage table");
        }
        // A map without a stage table is added too, so the position in ChallengeDatas stays equal
        // to mapIndex and to the position in the asset.
        ChallengeDatas.push_back(std::move(map));
    }
}

void GameConfigMgr::LoadEquipment() {
    for (const auto& [path, equipment] : loadFolder<EquipmentData>("Config/Equipment")) {
        equipment->Init();
        // equipmentDatas is sorted by identity, so the load order that FindEquipmentByType
        // promises has to be kept in a list of its own.
        if (addUnique(equipmentDatas, equipment->Identity, equipment, path, "equipment identity"))
            equipmentOrder_.push_back(equipment);
    }
}

void GameConfigMgr::LoadUnit() {
    for (const auto& [path, unit] : loadFolder<UnitData>("Config/Unit"))
        addUnique(unitsDatas, unit->identity, unit, path, "equipment set identity");
}

std::shared_ptr<SkillData> GameConfigMgr::FindSkillData(std::string_view identity) const {
    return findIn(skillDatas, identity);
}

std::shared_ptr<EnemyData> GameConfigMgr::FindEnemyDataByUid(std::string_view identity) const {
    return findIn(enemyIdDatas, identity);
}

// Points at the manager's own list rather than a copy, and is null, not an empty list, when no
// enemy has the level.
const std::vector<std::shared_ptr<EnemyData>>* GameConfigMgr::FindEnemyDataByLv(int level) const {
    const auto it = enemyLvDatas.find(level);
    return it == enemyLvDatas.end() ? nullptr : &it->second;
}

std::shared_ptr<SpawnData> GameConfigMgr::FindSpawnData(std::string_view identity) const {
    return findIn(spawnDatas, identity);
}

const GameConfig::LevelInfo* GameConfigMgr::FindLevelInfo(int rank) const {
    // Both ends are checked: with 5 ranks, 0 to 4 answer an entry, while -1 and 5 answer null. The
    // pointer leads into the configuration asset, so it must not outlive it.
    if (!gameConfig_ || rank < 0 || rank >= static_cast<int>(gameConfig_->levelInfos.size())) return nullptr;
    return &gameConfig_->levelInfos[rank];
}

std::shared_ptr<SkillGroupData> GameConfigMgr::FindSkillGroup(SkillGroupData::GroupType type) const {
    if (!gameConfig_) return nullptr;
    for (const auto& group : gameConfig_->skillGroups)
        if (group && group->groupType == type) return group;
    return nullptr;
}

std::shared_ptr<SceneLevelData> GameConfigMgr::FindSecenLevelData(int level) const {
    return sceneLevelTable.FindSceneLevelData(level);
}

std::shared_ptr<BuyConfigTable::BuyConfigData> GameConfigMgr::FindBuyData(int buyLevel) const {
    return buyTable.GetBuyData(buyLevel);
}

std::shared_ptr<AwardConfig> GameConfigMgr::FindAwardConfig(std::string_view assetName) const {
    return findIn(AwardConfigDic, assetName);
}

std::shared_ptr<EquipmentData> GameConfigMgr::FindEquipmentData(std::string_view identity) const {
    return findIn(equipmentDatas, identity);
}

std::vector<std::shared_ptr<EquipmentData>> GameConfigMgr::FindEquipmentByType(
    EquipmentData::EquipmentTpye type) const {
    std::vector<std::shared_ptr<EquipmentData>> pieces;
    // Goes through all the equipment on each call and builds a new list. The search is
    // case-sensitive and matches anywhere, so "sword_test1" is left out while "Test1" stays.
    for (const auto& equipment : equipmentOrder_)
        if (equipment->equipmentTpye == type && equipment->Identity.find("test") == std::string::npos)
            pieces.push_back(equipment);
    return pieces;
}

std::shared_ptr<AcupointsData> GameConfigMgr::FindAcupointsData(int uid) const {
    return findIn(acupointsDatas, uid);
}

std::shared_ptr<UnitData> GameConfigMgr::FindUnitsData(std::string_view identity) const {
    return findIn(unitsDatas, identity);
}
