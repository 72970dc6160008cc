// A school mission as saved (state 0 waiting, 1 started; the begin time is a stored moment).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Reflect.h"

class MissionSavaData {
public:
    bool isTask = false;
    int watchAdCount = 0;
    std::string missionBeginTime;  // stored moment; "0" while waiting
    int missionState = 0;
    int missionIndex = 0;
    std::vector<int> discipleIndexList;

    FIELDS(engine::NoBase, isTask, watchAdCount, missionBeginTime, missionState, missionIndex,
           discipleIndexList)
};
