// The school's configuration, "Config/School/SchoolData": the disciple roster and the mission table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"

class DiscipleStaticData {
public:
    std::string name;
    int initFighting = 0;
    int addExp = 0;
    int addFighting = 0;
    int recruitExp = 0;
    int unlockSkillLevel = 0;
    FIELDS(engine::NoBase, name, initFighting, addExp, addFighting, recruitExp, unlockSkillLevel)
};

class MissionStaticData {
public:
    std::string missionName;
    int missionType = 0;
    int needFighting = 0;
    std::int64_t time = 0;
    int addTotalExp = 0;
    int addExp = 0;
    int missionPerson = 1;
    FIELDS(engine::NoBase, missionName, missionType, needFighting, time, addTotalExp, addExp, missionPerson)
};

class SchoolData {
public:
    int maximumDailyRefreshMissionCount = 0;
    std::int64_t missionCutdownTime = 0;
    int addMissionCount_minimum = 0;
    int addMissionCount_maximum = 0;
    std::int64_t watchAdReduceTime = 0;
    std::vector<DiscipleStaticData> disciple;
    std::vector<MissionStaticData> mission;
    FIELDS(engine::NoBase, maximumDailyRefreshMissionCount, missionCutdownTime, addMissionCount_minimum,
           addMissionCount_maximum, watchAdReduceTime, disciple, mission)
};
