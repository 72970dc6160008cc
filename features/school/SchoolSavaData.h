// The school as saved in the addition record.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"
#include "features/school/DiscipleSavaData.h"
#include "features/school/MissionSavaData.h"

class SchoolSavaData {
public:
    bool isFirstEnterSchool = false;
    std::optional<std::string> schoolName;  // none until the school is named
    int totalExp = 0;
    std::string cutdownBeginTime;  // stored moment; "0" means never
    int dailyRefreshMissionCount = 0;
    std::vector<MissionSavaData> eachMissionInfo;
    std::vector<DiscipleSavaData> discipleSavaData;  // one per configured disciple, same index

    FIELDS(engine::NoBase, isFirstEnterSchool, schoolName, totalExp, cutdownBeginTime,
           dailyRefreshMissionCount, eachMissionInfo, discipleSavaData)
};
