// The spawn sequencer: hands out the entries of the battle's spawn list in order and counts the
// ordinary enemies killed.
#pragma once

#include <memory>
#include <string>

#include "combat/battle/SpawnData.h"
#include "core/MonoSinglton.h"

class SpawnManager : public MonoSinglton<SpawnManager> {
public:
    void LoadSpawnData(const std::string& spawnIdentity);
    // The enemy identity of the next entry; the list starts over after its end; "" without a list.
    std::string GetCurrentEnemyUID();
    void KillSnotling() { ++killSnotlingCount; }
    bool isKillAllSnotling() const { return killSnotlingCount == _snotlingsCount; }
    bool isCurSpawnEnd() const { return spawnCount == TotalSpawnCount(); }
    bool OnlyContainBoss() const;
    bool OnlyContainSnotlings() const;
    bool isEnemyMixed() const { return !OnlyContainBoss() && !OnlyContainSnotlings(); }
    void Reset() { spawnCount = killSnotlingCount = _snotlingsCount = 0; }

    int CurSpawnCount() const { return spawnCount; }
    int TotalSpawnCount() const {
        return curSpawndata ? static_cast<int>(curSpawndata->spawnList.size()) : 0;
    }
    int SnotlingsCount() const { return _snotlingsCount; }
    float MinSpawnDistance() const { return curSpawndata ? curSpawndata->MinDistance2PC : 0; }
    float MaxSpawnDistance() const { return curSpawndata ? curSpawndata->MaxDistance2PC : 0; }
    float SpawnHeap() const { return curSpawndata ? curSpawndata->SpawnHeap : 0; }

private:
    // Counts the entries whose enemy is (or is not) a boss.
    int CountBosses(bool bosses) const;

    int spawnCount = 0;
    std::shared_ptr<SpawnData> curSpawndata;
    int killSnotlingCount = 0;
    int _snotlingsCount = 0;
};
