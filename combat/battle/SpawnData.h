// A spawn list: the enemies of one battle in spawn order, ordinary enemies before bosses.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Reflect.h"

class SpawnData {
public:
    class SpawnOnce {
    public:
        std::string EnemyIdentity;
        bool ShowChallengePreview = false;
        FIELDS(engine::NoBase, EnemyIdentity, ShowChallengePreview)
    };

    float SpawnHeap = 0.5f;  // seconds of real time between two spawns
    float MinDistance2PC = 0;
    float MaxDistance2PC = 0;
    std::string Identity;
    std::vector<SpawnOnce> spawnList;
    FIELDS(engine::NoBase, SpawnHeap, MinDistance2PC, MaxDistance2PC, Identity, spawnList)
};
