// The school's rules: recruiting and levelling disciples, drawing missions by the refresh, starting and
// collecting them, and the times the panels show. Made on first use (the new-game addition record asks it
// for the roster length); loads the school configuration when it is created. The school's record is the
// addition record's schoolData, read anew at every call.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MonoSinglton.h"
#include "features/school/SchoolData.h"
#include "features/school/SchoolSavaData.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
struct Sprite;
class Text;
}  // namespace engine

class SchoolManager : public MonoSinglton<SchoolManager> {
public:
    static constexpr const char* kDataPath = "Config/School/SchoolData";
    static constexpr const char* kRefreshAdvert = "SchoolFaster";

    // Why a mission did not start.
    enum class StartResult { Started, NoSeatTaken, TooWeak, Refused };

    std::shared_ptr<SchoolData> data;

    size_t DiscipleCount() const { return data ? data->disciple.size() : 0; }
    size_t MissionCount() const { return data ? data->mission.size() : 0; }

    // The school's record, or nothing before the addition record is read.
    static SchoolSavaData* Save();

    void OnRecruitButtonDown(const DiscipleStaticData& data, DiscipleSavaData& saveData);
    void OnUpgradeButtonDown(const DiscipleStaticData& data, DiscipleSavaData& saveData);
    // Draws new waiting missions, saving after each; `onAdded` gets the list index of every new one (the
    // mission page adds its row there). The number of missions added.
    int AddMission(const std::function<void(int missionListIndex)>& onAdded = {});
    // The refresh button: below the daily count the cooldown decides between counting the refresh and
    // starting a new cooldown; at the count an advert restarts the cooldown when watched. Missions are
    // added either way, at once (at the count only when an advert can be asked for).
    void RefreshMissions(const std::function<void(int missionListIndex)>& onAdded = {});

    float GetRefreshTaskRestTime() const;
    float GetTaskDurationTime(int missionListIndex, int missionIndex) const;
    float GetTaskRestTime(int missionListIndex, int missionIndex) const;
    // The same rest for `elapsed` seconds since the mission began (the panels read the clock once a frame).
    float TaskRestAfter(int missionListIndex, int missionIndex, double elapsed) const;
    int GetFreeDiscipleCount() const;

    // Starts the mission at that list index with the disciples of its seats (-1 an empty seat) when they
    // are distinct, idle and strong enough together; saves then.
    StartResult BeginMission(int missionListIndex, const std::vector<int>& seats);
    // Pays a mission's item, experience and prestige, frees its disciples and removes it; saves.
    bool CollectMission(int missionListIndex);
    // An advert watched for the mission at that list index cuts its time (not saved here).
    void OnMissionAdvertEnd(int missionListIndex, bool finished);

    // Values the panels show.
    int DisciplePower(int discipleIndex) const;
    int MissionPower(int missionListIndex) const;
    bool CanLevelUp(int discipleIndex) const;
    bool CanRecruit(int discipleIndex) const;
    int RecruitedCount() const;
    // The number of missions a refresh draws from, for a recruited count.
    static int MissionPoolSize(int recruited);

    const DiscipleStaticData* DiscipleConfig(int discipleIndex) const;
    const MissionStaticData* MissionConfig(int missionIndex) const;

    // The panels' drawing (the shown school panel's rows and the dispatch dialog).
    // Fills a disciple row; a free row (the dispatch dialog's) gets the name, level, power and effects.
    void SetDiscipleData(engine::SceneObject& item, int discipleIndex, bool isFreeDisciple);
    // The effect lines of a disciple: label and value, each line ending in a line break.
    std::string GetSkillInfo(int discipleIndex) const;
    void SetMissionData(engine::SceneObject& item, int missionListIndex);
    // The item a mission pays: its picture (hidden for none) and, for a skill, its name.
    void ShowMissionItem(engine::Image* image, engine::Text* caption, int missionIndex) const;
    // On the shown school panel: the name and prestige, then the page.
    void RefreshDisciplePanel();
    void RefreshMissionPanel();
    // A one-column grid content tall enough for `count` rows.
    static void SetContentSize(engine::RectTransform* content, int count);
    static void ChangeButtonImage(engine::Button* btn, std::shared_ptr<const engine::Sprite> sprite);

    // The dispatch dialog: opened over the school panel for a waiting mission, then filled.
    void OnDispatchButtonDown(int missionListIndex, int missionIndex);
    void RefreshChooseDisciplePanel(int missionListIndex, int missionIndex);
    void RefreshFreeDisciplePanel(int missionListIndex);
    // A free row was tapped: the disciple takes the first empty seat.
    void OnDiscipleItemDown(int missionListIndex, int discipleIndex, engine::SceneObject* freeDiscipleItem);

protected:
    void onCreate() override;

private:
    const DiscipleSavaData* SavedDisciple(int discipleIndex) const;
    const MissionSavaData* SavedMission(int missionListIndex, int missionIndex) const;
};
