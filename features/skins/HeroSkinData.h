// The hero skins; entry 0 is the starting skin and the others unlock in order by adverts watched.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"

class HeroSkinData {
public:
    class HeroInfo {
    public:
        std::string HeroObject;  // template path of the hero model
        int unLockAdCount = 0;
        std::string heroName;  // language keys
        std::string heroDesc;
        FIELDS(engine::NoBase, HeroObject, unLockAdCount, heroName, heroDesc)
    };

    std::vector<HeroInfo> HeroInfos;
    FIELDS(engine::NoBase, HeroInfos)
};
