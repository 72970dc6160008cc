// The school panel: a disciple page listing the whole roster (recruit and level-up buttons) and a mission
// page listing the mission list (dispatch, advert and collect buttons) with the refresh button and its
// cooldown. On the first visit the naming panel covers it; the award dialog is its hidden child. Rows are
// made from the registry's templates on the first drawing of each page and refilled in place after.
#pragma once

#include <memory>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class UI_SchoolMain : public UIBase {
public:
    static constexpr const char* Name = "UI_SchoolMain";

    engine::Ref<engine::SceneObject> disciplePanel;
    engine::Ref<engine::SceneObject> missionPanel;
    engine::Ref<engine::SceneObject> schoolNamePanel;
    engine::Ref<engine::SceneObject> awardInfoPanel;
    engine::Ref<engine::Text> cutdown_txt;
    engine::Ref<engine::Button> disciple_btn;
    engine::Ref<engine::Button> task_btn;
    engine::Ref<engine::Button> back_btn;
    engine::Ref<engine::Button> refreshMission_btn;
    std::shared_ptr<const engine::Sprite> select_sprite;
    std::shared_ptr<const engine::Sprite> unselect_sprite;

    FIELDS(UIBase, disciplePanel, missionPanel, schoolNamePanel, awardInfoPanel, cutdown_txt, disciple_btn,
           task_btn, back_btn, refreshMission_btn, select_sprite, unselect_sprite)

    // The dispatch dialog while it is open.
    engine::Ref<engine::RectTransform> chooseDisciplePanel;

    void OnView() override;
    void OnDisview() override;

    void OnDiscipleButtonDown();
    void OnTaskButtonDown();
    void OnBackButtonDown();
    void OnRefreshMissionButtonDown();
    void RefreshSchoolPanel();
    void RefreshDisciplePanel();
    void RefreshMissionPanel();

    const std::vector<engine::Ref<engine::SceneObject>>& GetDiscipleList() const { return discipleList; }
    std::vector<engine::Ref<engine::SceneObject>>& GetMissionList() { return missionList; }
    // The scroll contents of the two pages.
    engine::RectTransform* DiscipleContent() const;
    engine::RectTransform* MissionContent() const;
    // The mission rows' list indexes and configuration indexes follow their places in the content.
    void ReindexMissionRows();

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    // A row for the mission at that list index, made at the end of the mission page.
    void AddMissionRow(int missionListIndex);
    void UpdateRefreshButton();

    std::vector<engine::Ref<engine::SceneObject>> discipleList;
    std::vector<engine::Ref<engine::SceneObject>> missionList;
    // The canvas scaler's match while the panel is not shown, put back when it closes.
    float savedMatch_ = -1;
};
