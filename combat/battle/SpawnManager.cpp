/*
 * Walks a spawn list with one cursor and sorts its entries into bosses and ordinary enemies by
 * looking up their data. LoadSpawnData comes first: it clears the counts and fixes the total that
 * kills are compared with.
 */
#include "combat/battle/SpawnManager.h"

#include "combat/fighter/EnemyData.h"
#include "core/config/GameConfigMgr.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(SpawnManager)

void SpawnManager::LoadSpawnData(const std::string& spawnIdentity) {
    spawnCount = killSnotlingCount = 0;
    curSpawndata = GameConfigMgr::Instance()->FindSpawnData(spawnIdentity);
    engine::Log::info("加载刷怪 = " + (curSpawndata ? curSpawndata->Identity : spawnIdentity));
    _snotlingsCount = CountBosses(false);
}

std::string SpawnManager::GetCurrentEnemyUID() {
    if (!curSpawndata || curSpawndata->spawnList.empty()) return {};
    // The wrap waits for the next call, so isCurSpawnEnd can be true: with 3 entries the count
    // stays 3 until a fourth call.
    if (spawnCount >= TotalSpawnCount()) spawnCount = 0;
    return curSpawndata->spawnList[static_cast<std::size_t>(spawnCount++)].EnemyIdentity;
}

int SpawnManager::CountBosses(bool bosses) const {
    if (!curSpawndata) return 0;
    int n = 0;
    for (const auto& once : curSpawndata->spawnList) {
        const auto enemy = GameConfigMgr::Instance()->FindEnemyDataByUid(once.EnemyIdentity);
        // An identity without enemy data counts as ordinary.
        const bool boss = enemy && enemy->enemyType == EnemyData::EnemyType::Boss;
        if (boss == bosses) ++n;
    }
    return n;
}

bool SpawnManager::OnlyContainBoss() const {
    return CountBosses(false) == 0;
}

bool SpawnManager::OnlyContainSnotlings() const {
    return CountBosses(true) == 0;
}
