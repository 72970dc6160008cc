/*
 * Builds the record of a new save and repairs a loaded one in place. Repair keeps as much as it
 * can: a bad single value is corrected, a bad list entry is removed, and only a missing school
 * part is built anew. The disciples are put right before the missions, since dropping a mission
 * changes the state of its disciples. Both paths take the roster's size from SchoolManager, which
 * has to know it by then.
 */
#include "core/save/AdditionSaveData.h"

#include <algorithm>

#include "core/save/SaveRecordCheck.h"
#include "features/school/SchoolManager.h"
#include "tutorials/GuideManager.h"

namespace {
constexpr size_t kWornSlots = 4;
}

// Shared by GetDefault and by the repair of a save without school data, so both start a school
// alike. It begins with one mission entry, whose fields other than the begin time keep their
// defaults, and one entry per disciple of the roster. The first disciple starts in state 1, the
// others in state 0.
SchoolSavaData GameManager::AdditionSaveData::NewSchoolData() {
    SchoolSavaData school;
    school.isFirstEnterSchool = true;
    school.totalExp = 0;
    school.cutdownBeginTime = kSavedZero;
    school.dailyRefreshMissionCount = 0;
    MissionSavaData mission;
    mission.missionBeginTime = kSavedZero;
    school.eachMissionInfo.push_back(mission);
    const size_t disciples = SchoolManager::Instance()->DiscipleCount();
    for (size_t i = 0; i < disciples; ++i)
        school.discipleSavaData.push_back(DiscipleSavaData{1, 0, i == 0 ? 1 : 0});
    return school;
}

std::shared_ptr<SaveJsonData> GameManager::AdditionSaveData::GetDefault() const {
    // Whatever is not set below keeps the default of its declaration.
    auto fresh = std::make_shared<AdditionSaveData>();
    fresh->usedEquipments.assign(kWornSlots, "Null");
    fresh->schoolData = NewSchoolData();
    fresh->equipMat = 5;
    return fresh;
}

void GameManager::AdditionSaveData::ValidateAfterLoad() {
    const SaveRecordCheck check(GetFileName());
    // A save can hold a number that no enumerator has, so the value is tested before anything
    // sorts by it.
    if (!engine::enumIsValid(SortType)) {
        check.Warn("SortType", "is " + std::to_string(static_cast<int>(SortType)));
        SortType = ::SortType::SortByEquip;
    }
    std::erase_if(playerAcupoints, [&](const PlayerAcupoint& line) {
        // An unlockIndex of -1 is valid: uid 3 at -1 stays, while uid 0, or any uid at -2, is
        // removed.
        if (line.uid >= 1 && line.unlockIndex >= -1) return false;
        check.Warn("playerAcupoints", "holds line " + std::to_string(line.uid) + " at point " +
                                          std::to_string(line.unlockIndex));
        return true;
    });
    // A map's progress runs from 0 (no stage won) to 6 (its box opened).
    for (int& wins : challengeResult) check.Clamp("challengeResult", wins, 0, 6);
    check.AtLeast("equipMat", equipMat, 0, 0);
    check.AtLeast("acuPower", acuPower, 0, 0);
    check.AtLeast("gainAcuPowerCount", gainAcuPowerCount, 0, 0);
    check.AtLeast("gainAcuFasterCount", gainAcuFasterCount, 0, 0);
    check.AtLeast("curHeroSkinIndex", curHeroSkinIndex, 0, 0);
    check.AtLeast("unlockSkinIndex", unlockSkinIndex, 0, 0);
    check.Moment("gainAcuPowerTime", gainAcuPowerTime, false, "0");
    // Guide states are saved by name, so renaming an enumerator makes its old name in existing
    // saves drop out here.
    std::erase_if(conditionGuideState, [&](const std::string& name) {
        if (engine::enumParse<GuideManager::ConditionGuideState>(name)) return false;
        check.Warn("conditionGuideState", "holds \"" + name + "\"");
        return true;
    });

    // The checks further down go through this pointer, so a missing part is replaced first; fresh
    // data needs none of them.
    if (!schoolData) {
        check.Warn("schoolData", "is missing");
        schoolData = NewSchoolData();
        return;
    }
    SchoolSavaData& school = *schoolData;
    check.Moment("schoolData.cutdownBeginTime", school.cutdownBeginTime, false, "0");
    check.AtLeast("schoolData.totalExp", school.totalExp, 0, 0);
    check.AtLeast("schoolData.dailyRefreshMissionCount", school.dailyRefreshMissionCount, 0, 0);
    // A roster that grew gets new-record entries for its new disciples; entries past a shorter roster
    // are kept (and not read), so no change of the roster loses a disciple.
    const size_t roster = SchoolManager::Instance()->DiscipleCount();
    if (school.discipleSavaData.size() < roster) {
        check.Warn("schoolData.discipleSavaData", "holds " + std::to_string(school.discipleSavaData.size()) +
                                                      " entries for " + std::to_string(roster) +
                                                      " disciples; new ones added");
        // Reached only when the list is too short, so the resize never cuts entries off. With 3
        // saved and a roster of 5, entries 3 and 4 are added at level 1 and the first three keep
        // their progress.
        school.discipleSavaData.resize(roster, DiscipleSavaData{1, 0, 0});
    }
    for (auto& disciple : school.discipleSavaData) {
        check.AtLeast("schoolData.discipleSavaData.level", disciple.level, 1, 1);
        check.AtLeast("schoolData.discipleSavaData.exp", disciple.exp, 0, 0);
        check.InRange("schoolData.discipleSavaData.state", disciple.state, 0, 2, 0);
    }
    // Seats in a mission are indexes from 0 into discipleSavaData, so the valid ones run from 0 to
    // one below this number.
    const int disciples = static_cast<int>(std::min(roster, school.discipleSavaData.size()));
    const int missions = static_cast<int>(SchoolManager::Instance()->MissionCount());
    // Moves a dropped mission's disciples from state 2 to state 1, since no mission would be left
    // to release them; other states are not touched. It tests the seats itself because it runs
    // before the bad ones are removed.
    auto freeDisciples = [&](const MissionSavaData& mission) {
        for (const int seat : mission.discipleIndexList)
            if (seat >= 0 && seat < disciples && school.discipleSavaData[seat].state == 2)
                school.discipleSavaData[seat].state = 1;
    };
    std::erase_if(school.eachMissionInfo, [&](MissionSavaData& mission) {
        const std::string name = "mission " + std::to_string(mission.missionIndex);
        // With no missions known the upper bound is not applied, as it would drop every saved
        // mission. With 10 known, index 9 stays and index 10 goes.
        if (mission.missionIndex < 0 || (missions > 0 && mission.missionIndex >= missions) ||
            mission.missionState < 0 || mission.missionState > 1) {
            check.Warn("schoolData.eachMissionInfo", "holds " + name + " in state " +
                                                         std::to_string(mission.missionState) +
                                                         "; dropped and its disciples idle again");
            freeDisciples(mission);
            return true;
        }
        // Only the bad seat goes; the mission stays, even if its list ends up empty.
        std::erase_if(mission.discipleIndexList, [&](int seat) {
            if (seat >= 0 && seat < disciples) return false;
            check.Warn("schoolData.eachMissionInfo", name + " holds disciple " + std::to_string(seat) +
                                                         " of no roster place; it leaves the mission");
            return true;
        });
        // Reached only by missions that are kept, as the false below tells erase_if.
        check.Moment("schoolData.eachMissionInfo.missionBeginTime", mission.missionBeginTime, false, "0");
        return false;
    });
}
