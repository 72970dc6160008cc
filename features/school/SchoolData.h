// The school's configuration, "Config/School/SchoolData": the disciple roster and the mission table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"
#include "features/equipment/EquipmentData.h"
#include "features/equipment/QualityLevel.h"
#include "skills/SkillGroupData.h"

// What a mission pays besides prestige and experience.
NAMED_ENUM(ItemType, int, None = 0, Skill = 1, Equip = 2)

class DiscipleStaticData {
public:
    std::string headicon;    // sprite path
    std::string unlockIcon;  // sprite path, shown while the disciple is not recruited
    std::string name;
    int initFighting = 0;  // power at level 0
    int addExp = 0;        // going up from level L costs addExp x L experience
    int addFighting = 0;   // power per level
    int recruitExp = 0;    // prestige the school must have; not spent
    int unlockSkillLevel = 0;
    std::vector<EquipmentData::EquipmentEffect> skill;
    FIELDS(engine::NoBase, headicon, unlockIcon, name, initFighting, addExp, addFighting, recruitExp,
           unlockSkillLevel, skill)
};

class MissionStaticData {
public:
    std::string missionName;
    int missionType = 0;
    int needFighting = 0;
    std::int64_t time = 0;  // seconds
    int addTotalExp = 0;
    int addExp = 0;  // to each dispatched disciple
    int missionPerson = 1;
    ItemType itemType = ItemType::None;
    SkillGroupData::GroupType skillType_big = SkillGroupData::GroupType::A;
    int skillType_small = 1;  // 1-based place of the skill in its group
    std::string equipIdentity;
    QualityLevel equipLevel = QualityLevel::White;
    FIELDS(engine::NoBase, missionName, missionType, needFighting, time, addTotalExp, addExp, missionPerson,
           itemType, skillType_big, skillType_small, equipIdentity, equipLevel)
};

class SchoolData {
public:
    int maximumDailyRefreshMissionCount = 0;
    std::int64_t missionCutdownTime = 0;  // seconds
    int addMissionCount_minimum = 0;
    int addMissionCount_maximum = 0;
    std::int64_t watchAdReduceTime = 0;  // seconds
    std::vector<DiscipleStaticData> disciple;
    std::vector<MissionStaticData> mission;
    FIELDS(engine::NoBase, maximumDailyRefreshMissionCount, missionCutdownTime, addMissionCount_minimum,
           addMissionCount_maximum, watchAdReduceTime, disciple, mission)
};
