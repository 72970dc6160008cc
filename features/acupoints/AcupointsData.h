// One meridian line: its points in opening order and the effect of the completed line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"

class AcupointsData {
public:
    NAMED_ENUM_NESTED(EffectType, int, Invalid = 0, D_AtkDuration = 1, D_BonusDuration = 2, AutoDuration = 3,
                      TreasureAddition = 4, D_AtkMulti = 5, D_BonusMulti = 6, GainAcuEnhance = 7)

    class Acupoint {
    public:
        std::string acupName;
        double needMat = 0;  // acupoint power that opening the point costs
        float atkAddtion = 0;
        float hpAddtion = 0;
        FIELDS(engine::NoBase, acupName, needMat, atkAddtion, hpAddtion)
    };

    class EffectData {
    public:
        EffectType effectType = EffectType::Invalid;
        std::vector<std::string> effectParams;
        FIELDS(engine::NoBase, effectType, effectParams)
    };

    int uid = 0;  // lines open one after another by ascending uid, from 1
    std::string totalName;
    int unlockSceneLevel = 0;
    EffectData effectData;
    std::vector<Acupoint> acupoints;
    std::string acupointUI;  // template path of the line in the meridian panel
    FIELDS(engine::NoBase, uid, totalName, unlockSceneLevel, effectData, acupoints, acupointUI)
};
