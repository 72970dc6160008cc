// A record of a player past the tutorials, at the first stage with one level-1 tile equipped: a game that
// fights by itself from the start, with nobody to follow a tutorial's finger.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Files.h"

// The condition tutorials (those a feature's opening or the board's state starts) as the additional
// record lists them once a player has met them all, so that none covers the main screen.
inline const std::vector<std::string> kConditionTutorialsPast = {"TrashCanGuide",      "BossButtonGuide",
                                                                 "OpenAcupointGuide",  "OpenEquipmentGuide",
                                                                 "OpenChallengeGuide", "OpenSchoolGuide"};

inline bool writeRecordPastTutorials(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir / "Save");
    return engine::Files::writeText(
        dataDir / "Save" / "playerData.json",
        R"(0{"opLoaded":1,"curGuideState":11,"saveMoney":"100","shortageLevel":5,)"
        R"("equipSkills":["A,1","Null","Null","Null","Null"]})");
}
