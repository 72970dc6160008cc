/*
 * Runs the school on two sources: the configuration loaded once into data, and the progress in the
 * game's save record, which Save() looks up at each use. A mission is drawn by AddMission, waits,
 * is started by BeginMission and is paid and removed by CollectMission; its disciples go from idle
 * to busy and back on the way. Time left is not stored but worked out from a begin moment, a
 * configured span and the adverts watched. Lookups answer null or 0 for an index that fits
 * nothing.
 */
#include "features/school/SchoolManager.h"

#include <algorithm>
#include <set>

#include "core/GameManager.h"
#include "core/StoredMoment.h"
#include "core/save/AdditionSaveData.h"
#include "core/text/ExtensionLan.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "features/equipment/PlayerEquipment.h"
#include "features/school/SchoolHelper.h"
#include "screens/popups/UI_Tips.h"
#include "skills/SkillGroup.h"

REGISTER_COMPONENT(SchoolManager)

namespace {

// An integer from a up to but excluding b; a when b equals a; above b up to a when b is below a.
int drawBetween(int a, int b) {
    if (b < a) return engine::Random::range(b + 1, a + 1);
    return engine::Random::range(a, b);
}

void save() {
    if (GameManager::HasInstance()) GameManager::Instance()->Save();
}

// The rest of a span after `elapsed` seconds, kept within 0 .. the span.
float restAfter(double span, double elapsed) {
    // Elapsed time can be negative when the clock was set back; the upper limit then keeps the
    // rest at the full span. With a span of 600, 700 elapsed gives 0 and -50 gives 600.
    const double rest = span - elapsed;
    if (rest < 0) return 0;
    return static_cast<float>(rest > span ? span : rest);
}

// The rest of a span that began at a stored moment.
float restOf(double span, const std::string& since, std::string_view member) {
    return restAfter(span, StoredMoment::SecondsSince(since, member));
}

}  // namespace

void SchoolManager::onCreate() {
    MonoSinglton<SchoolManager>::onCreate();
    // Without the asset, data stays null, which the methods below test before they use the
    // configuration.
    const auto loaded = engine::Resources::load<SchoolData>(kDataPath);
    if (!loaded) {
        engine::Log::error(std::string("The school configuration \"") + kDataPath + "\" is missing");
        return;
    }
    // The names are translated on a copy: the loaded asset is shared and stays as authored.
    data = std::make_shared<SchoolData>(*loaded);
    for (auto& disciple : data->disciple)
        if (!ExtensionLan::IsEmpty(disciple.name)) disciple.name = ExtensionLan::Lan(disciple.name);
    for (auto& mission : data->mission)
        if (!ExtensionLan::IsEmpty(mission.missionName))
            mission.missionName = ExtensionLan::Lan(mission.missionName);
}

// Finds the school's part of the save record and writes nothing; the writing is done by save()
// above. The pointer leads into the record, so it has to be fetched again after anything that may
// replace the record.
SchoolSavaData* SchoolManager::Save() {
    if (!GameManager::HasInstance()) return nullptr;
    GameManager::AdditionSaveData* addition = GameManager::Instance()->GetAdditionData();
    return addition && addition->schoolData ? &*addition->schoolData : nullptr;
}

const DiscipleStaticData* SchoolManager::DiscipleConfig(int discipleIndex) const {
    if (!data || discipleIndex < 0 || discipleIndex >= static_cast<int>(data->disciple.size()))
        return nullptr;
    return &data->disciple[discipleIndex];
}

const MissionStaticData* SchoolManager::MissionConfig(int missionIndex) const {
    if (!data || missionIndex < 0 || missionIndex >= static_cast<int>(data->mission.size())) return nullptr;
    return &data->mission[missionIndex];
}

const DiscipleSavaData* SchoolManager::SavedDisciple(int discipleIndex) const {
    const SchoolSavaData* school = Save();
    if (!school || discipleIndex < 0 || discipleIndex >= static_cast<int>(school->discipleSavaData.size()))
        return nullptr;
    return &school->discipleSavaData[discipleIndex];
}

const MissionSavaData* SchoolManager::SavedMission(int missionListIndex, int missionIndex) const {
    const SchoolSavaData* school = Save();
    if (!school || missionListIndex < 0 ||
        missionListIndex >= static_cast<int>(school->eachMissionInfo.size()))
        return nullptr;
    const MissionSavaData& mission = school->eachMissionInfo[missionListIndex];
    // The position alone is not enough, since CollectMission moves later missions up. With
    // missions 2, 5 and 7 listed, collecting the first puts 7 at position 1, so a request for
    // position 1 and mission 5 now gives null.
    return mission.missionIndex == missionIndex ? &mission : nullptr;
}

// Neither this nor the upgrade below tests its condition; the caller has to ask CanRecruit or
// CanLevelUp first. saveData has to be the record's own entry, or save() would not write the
// change.
void SchoolManager::OnRecruitButtonDown(const DiscipleStaticData&, DiscipleSavaData& saveData) {
    // Prestige is a threshold: nothing is spent. The school's effects wait for the next level-up.
    saveData.state = 1;
    save();
    RefreshDisciplePanel();
}

void SchoolManager::OnUpgradeButtonDown(const DiscipleStaticData& data, DiscipleSavaData& saveData) {
    // The price uses the level before the step, so it is taken first: with addExp 50 at level 3,
    // 170 experience becomes 20 and the level 4. The other way round would charge 200.
    saveData.exp -= data.addExp * saveData.level;
    saveData.level += 1;
    save();
    RefreshDisciplePanel();
    // Comes after the level has risen, because the effects are collected by the saved level, which
    // may just have reached the skill-unlock level.
    SchoolHelper::OnSchoolChange();
}

int SchoolManager::MissionPoolSize(int recruited) {
    // The pool grows by 3 missions a recruit and stops at 30: 4 recruits give 12, 10 to 12 give
    // 30. Any other count gives 1, which leaves mission index 0 alone.
    return recruited >= 1 && recruited <= 12 ? std::min(3 * recruited, 30) : 1;
}

int SchoolManager::AddMission(const std::function<void(int)>& onAdded) {
    SchoolSavaData* school = Save();
    if (!school || !data) return 0;
    const int recruited = RecruitedCount();
    // The upper end is exclusive: minimum 1 and 4 recruits draw 1 to 4 missions.
    const int count = drawBetween(data->addMissionCount_minimum, recruited + 1);
    const int pool = MissionPoolSize(recruited);
    for (int i = 0; i < count; ++i) {
        MissionSavaData mission;
        mission.missionIndex = engine::Random::range(0, pool);
        mission.missionBeginTime = "0";
        engine::Log::info("School new mission => " + std::to_string(mission.missionIndex));
        school->eachMissionInfo.push_back(std::move(mission));
        save();
        if (onAdded) onAdded(static_cast<int>(school->eachMissionInfo.size()) - 1);
    }
    return std::max(count, 0);
}

void SchoolManager::RefreshMissions(const std::function<void(int)>& onAdded) {
    SchoolSavaData* school = Save();
    if (!school || !data) return;
    if (school->dailyRefreshMissionCount < data->maximumDailyRefreshMissionCount) {
        // Under the daily limit, a refresh during the cooldown uses up one of the day's count; one
        // after it is free and starts the next cooldown. Either change comes before AddMission, so
        // the save made for a new mission includes it.
        if (GetRefreshTaskRestTime() > 0)
            school->dailyRefreshMissionCount += 1;
        else
            school->cutdownBeginTime = StoredMoment::Now();
        AddMission(onAdded);
        return;
    }
    // The daily count is used up: a watched advert starts a new cooldown, and the missions come at once.
    const bool asked = UI_Tips::RequestRewardAdvert(kRefreshAdvert, [](bool finished, auto) {
        if (!finished) return;
        if (SchoolSavaData* now = Save()) now->cutdownBeginTime = StoredMoment::Now();
    });
    if (asked) AddMission(onAdded);
}

float SchoolManager::GetRefreshTaskRestTime() const {
    const SchoolSavaData* school = Save();
    if (!school || !data) return 0;
    return restOf(static_cast<double>(data->missionCutdownTime), school->cutdownBeginTime,
                  "schoolData.cutdownBeginTime");
}

float SchoolManager::GetTaskDurationTime(int missionListIndex, int missionIndex) const {
    const MissionSavaData* mission = SavedMission(missionListIndex, missionIndex);
    const MissionStaticData* config = MissionConfig(missionIndex);
    if (!mission || !config || !data) return 0;
    // Each watched advert shortens the span: 3600 seconds less 2 x 600 leaves 2400. Enough adverts
    // can bring it below 0, and the rest then counts as 0.
    const std::int64_t duration = config->time - data->watchAdReduceTime * mission->watchAdCount;
    return static_cast<float>(duration);
}

float SchoolManager::TaskRestAfter(int missionListIndex, int missionIndex, double elapsed) const {
    // Takes the elapsed time from the caller, where GetTaskRestTime measures it from the stored
    // begin. In both, 0 stands for a finished mission and for one not found alike.
    if (!SavedMission(missionListIndex, missionIndex)) return 0;
    return restAfter(GetTaskDurationTime(missionListIndex, missionIndex), elapsed);
}

float SchoolManager::GetTaskRestTime(int missionListIndex, int missionIndex) const {
    const MissionSavaData* mission = SavedMission(missionListIndex, missionIndex);
    if (!mission) return 0;
    return restOf(GetTaskDurationTime(missionListIndex, missionIndex), mission->missionBeginTime,
                  "schoolData.eachMissionInfo.missionBeginTime");
}

int SchoolManager::GetFreeDiscipleCount() const {
    const SchoolSavaData* school = Save();
    if (!school) return 0;
    return static_cast<int>(std::count_if(school->discipleSavaData.begin(), school->discipleSavaData.end(),
                                          [](const DiscipleSavaData& d) { return d.state == 1; }));
}

int SchoolManager::RecruitedCount() const {
    const SchoolSavaData* school = Save();
    if (!school) return 0;
    // Counts disciples on a mission too, unlike GetFreeDiscipleCount, so sending them out does not
    // shrink the mission pool.
    return static_cast<int>(std::count_if(school->discipleSavaData.begin(), school->discipleSavaData.end(),
                                          [](const DiscipleSavaData& d) { return d.state != 0; }));
}

int SchoolManager::DisciplePower(int discipleIndex) const {
    const DiscipleStaticData* config = DiscipleConfig(discipleIndex);
    const DiscipleSavaData* saved = SavedDisciple(discipleIndex);
    if (!config || !saved) return 0;
    return config->initFighting + config->addFighting * saved->level;
}

int SchoolManager::MissionPower(int missionListIndex) const {
    const SchoolSavaData* school = Save();
    if (!school || missionListIndex < 0 ||
        missionListIndex >= static_cast<int>(school->eachMissionInfo.size()))
        return 0;
    // Sums the disciples stored with the mission; BeginMission fills that list, so a waiting
    // mission has 0.
    int power = 0;
    for (const int disciple : school->eachMissionInfo[missionListIndex].discipleIndexList)
        power += DisciplePower(disciple);
    return power;
}

bool SchoolManager::CanLevelUp(int discipleIndex) const {
    const DiscipleStaticData* config = DiscipleConfig(discipleIndex);
    const DiscipleSavaData* saved = SavedDisciple(discipleIndex);
    // Compares with the same product that OnUpgradeButtonDown takes away, so a passed test keeps
    // experience from going below 0.
    return config && saved && saved->exp >= saved->level * config->addExp;
}

bool SchoolManager::CanRecruit(int discipleIndex) const {
    const DiscipleStaticData* config = DiscipleConfig(discipleIndex);
    const DiscipleSavaData* saved = SavedDisciple(discipleIndex);
    const SchoolSavaData* school = Save();
    return config && saved && saved->state == 0 && school->totalExp >= config->recruitExp;
}

// The tests come before the first write, so a result other than Started leaves the record as it
// was. A seat of -1 is empty: seats 2, -1, 5 send disciples 2 and 5.
SchoolManager::StartResult SchoolManager::BeginMission(int missionListIndex, const std::vector<int>& seats) {
    SchoolSavaData* school = Save();
    if (!school || missionListIndex < 0 ||
        missionListIndex >= static_cast<int>(school->eachMissionInfo.size()))
        return StartResult::Refused;
    MissionSavaData& mission = school->eachMissionInfo[missionListIndex];
    const MissionStaticData* config = MissionConfig(mission.missionIndex);
    if (!config || mission.missionState != 0) return StartResult::Refused;
    std::vector<int> taken;
    for (const int seat : seats)
        if (seat != -1) taken.push_back(seat);
    if (taken.empty()) return StartResult::NoSeatTaken;
    // Only distinct, idle disciples of the roster go, no more than the mission's seats.
    const std::set<int> distinct(taken.begin(), taken.end());
    const bool idle = std::all_of(taken.begin(), taken.end(), [&](int i) {
        const DiscipleSavaData* saved = SavedDisciple(i);
        return saved && DiscipleConfig(i) && saved->state == 1;
    });
    // Seats 2 and 2 give one distinct disciple for two taken, which would otherwise count the same
    // power twice.
    if (distinct.size() != taken.size() || !idle || static_cast<int>(taken.size()) > config->missionPerson) {
        engine::Log::warning("School mission " + std::to_string(mission.missionIndex) +
                             " refused seats that are not distinct idle disciples");
        return StartResult::Refused;
    }
    int power = 0;
    for (const int i : taken) power += DisciplePower(i);
    if (power < config->needFighting) return StartResult::TooWeak;
    for (const int i : taken) {
        mission.discipleIndexList.push_back(i);
        // State 2 takes the disciple out of the idle ones until CollectMission sets 1 again; the
        // list filled above is how it finds them.
        school->discipleSavaData[i].state = 2;
    }
    mission.isTask = true;
    mission.missionState = 1;
    mission.missionBeginTime = StoredMoment::Now();
    save();
    return StartResult::Started;
}

// Tests that the mission was started, not that its time is over; the caller has to see to that
// through GetTaskRestTime.
bool SchoolManager::CollectMission(int missionListIndex) {
    SchoolSavaData* school = Save();
    if (!school || missionListIndex < 0 ||
        missionListIndex >= static_cast<int>(school->eachMissionInfo.size()))
        return false;
    // A copy, as the entry may be gone once the payment has saved; config lies in data, apart from
    // the record, and stays valid.
    const MissionSavaData mission = school->eachMissionInfo[missionListIndex];
    const MissionStaticData* config = MissionConfig(mission.missionIndex);
    if (!config || mission.missionState != 1) return false;
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (game && config->itemType == ItemType::Equip) {
        game->GainEquipment(PlayerEquipment(config->equipIdentity, config->equipLevel), false);
    } else if (game && config->itemType == ItemType::Skill) {
        // skillType_small counts from 1, while the place handed to GainMat counts from 0: a 3
        // becomes 2.
        if (SkillGroup* group = game->GetSkillGroup(config->skillType_big))
            group->GainMat(config->skillType_small - 1, 1);
        else
            engine::Log::warning("School mission " + std::to_string(mission.missionIndex) +
                                 " pays a skill of no group");
    }
    // The record may have been replaced while the item was paid (it saves): read it again.
    school = Save();
    if (!school) return false;
    for (const int i : mission.discipleIndexList) {
        if (i < 0 || i >= static_cast<int>(school->discipleSavaData.size())) continue;
        school->discipleSavaData[i].exp += config->addExp;
        school->discipleSavaData[i].state = 1;
    }
    school->totalExp += config->addTotalExp;
    if (missionListIndex < static_cast<int>(school->eachMissionInfo.size()))
        school->eachMissionInfo.erase(school->eachMissionInfo.begin() + missionListIndex);
    save();
    return true;
}

void SchoolManager::OnMissionAdvertEnd(int missionListIndex, bool finished) {
    SchoolSavaData* school = Save();
    if (!finished || !school || missionListIndex < 0 ||
        missionListIndex >= static_cast<int>(school->eachMissionInfo.size()))
        return;
    // The begin moment stays; the raised count makes GetTaskDurationTime give a shorter span,
    // which brings the end closer.
    school->eachMissionInfo[missionListIndex].watchAdCount += 1;
}
