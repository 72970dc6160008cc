// The mode-opening tutorials that lead through a newly opened mode once: the challenge (the map, its
// first stage, a tile's detail, one drag into the first row slot, left on the battle panel) and the
// school (its name, the disciples, one mission dispatched, sped up without an advert and collected, the
// refresh, back).
#pragma once

#include "engine/ui/Button.h"
#include "tutorials/guides/GuidePanel.h"

class UI_ChallengeManager;
class UI_ChallengeMode;
class UI_SchoolMain;

class UI_OpenChallengeGuide : public GuidePanel {
public:
    engine::Ref<engine::Button> challengeButton;
    engine::Ref<UI_ChallengeManager> ui_ChallengeManager;
    engine::Ref<engine::Button> lvButton;
    engine::Ref<UI_ChallengeMode> ui_ChallengeMode;
    engine::Ref<UI_Skill> showSkill;
    FIELDS_NONE(GuidePanel)

    // The challenge row's first slot was filled: the drag the tutorial shows is done.
    void onFinish() override;
    // The drag step: the overlay off so that the battle panel beneath takes the drag, only storage tile 0
    // draggable and only row slot 0 (or its own slot) taking it; then the finger shows that drag.
    void NarrowToFirstDrag();
    void ShowFirstDrag();

protected:
    Opening opening() const override { return {true, false, true}; }
    void Begin() override;
};

class UI_OpenSchoolGuide : public GuidePanel {
public:
    engine::Ref<engine::Button> schoolEnter;
    engine::Ref<UI_SchoolMain> ui_SchoolMain;
    bool doInputNameNext = false;
    engine::Ref<engine::Button> missionPanelButton;
    engine::Ref<engine::SceneObject> missionObj;
    engine::Ref<engine::SceneObject> sendDisciple;
    engine::Ref<engine::Button> missionStartButton;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::Button> getButton;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Button> refreshMissionButton;
    engine::Ref<engine::Button> backButton;
    FIELDS_NONE(GuidePanel)

    void OnView() override;

protected:
    Opening opening() const override { return {true, false, true}; }
    void Begin() override;
    // The naming wait: the steps go on once the school has a name.
    void onUpdate() override;
};
