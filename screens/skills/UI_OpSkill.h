// One cell of the skill book: a group skill's icon, names, star level and fragments, the group's
// selection frame, the arrow of an affordable star and the squashing mark of a newly unlocked skill.
// Pressing an unlocked cell opens the skill's page.
#pragma once

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "skills/SkillGroupData.h"

class UI_OpSkill : public engine::Component {
public:
    engine::Ref<engine::Button> skillButton;
    SkillGroupData::GroupType groupType = SkillGroupData::GroupType::A;
    int groupIndex = 0;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> nameImage;
    engine::Ref<engine::Text> skillTypeName;
    engine::Ref<engine::Text> startLvtext;
    engine::Color lockColor{0.45f, 0.45f, 0.45f, 1};
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> selectImage;
    engine::Ref<engine::Image> fillMatImage;
    engine::Ref<engine::Text> matText;
    engine::Ref<engine::SceneObject> levelUpArrow;
    engine::Ref<engine::RectTransform> newSkillHint;
    bool isShowSkillHintAnima = false;

    FIELDS(engine::Component, skillButton, groupType, groupIndex, iconImage, nameImage, skillTypeName,
           startLvtext, lockColor, bgImage, selectImage, fillMatImage, matText, levelUpArrow, newSkillHint)

    // Fills the cell from the player's record of the group.
    void SetGroupInfo(SkillGroupData::GroupType type, int index);
    void SetSelected(bool selected);
    // The cell's button: the skill's page, and the skill is no longer new.
    void SelectSkill();
    void ShowNewSkillHint();
    void HideNewSkillHint();
    void NewSkillHintAnima();

protected:
    void onCreate() override;
    void onDisable() override;
};
