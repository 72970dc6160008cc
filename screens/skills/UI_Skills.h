// The skill book: a row of cells per skill group A, B and C, each cell a group skill; under the rows the
// inner-power level with its material (its button opens the inner-power panel) and the storage level
// with its material. It covers the fight, which stays paused while it is open.
#pragma once

#include <vector>

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/skills/UI_OpSkill.h"
#include "skills/SkillGroupData.h"

class UI_Skills : public UIBase {
public:
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::HorizontalLayoutGroup> AlayoutGroup;
    std::vector<engine::Ref<UI_OpSkill>> AopSkill;
    engine::Ref<engine::HorizontalLayoutGroup> BlayoutGroup;
    std::vector<engine::Ref<UI_OpSkill>> BopSkill;
    engine::Ref<engine::HorizontalLayoutGroup> ClayoutGroup;
    std::vector<engine::Ref<UI_OpSkill>> CopSkill;
    engine::Ref<engine::Button> buttonBuyLevel;
    engine::Ref<engine::Text> buyLevelText;
    engine::Ref<engine::Text> buyMatText;
    engine::Ref<engine::Image> buyLevelFill;
    engine::Ref<engine::SceneObject> buyLevelArrow;
    engine::Ref<engine::Button> buttonShortageLevel;
    engine::Ref<engine::Text> shortageLevelText;
    engine::Ref<engine::Text> shortageMatText;
    engine::Ref<engine::Image> shortageLevelFill;
    float opSkillSizeX = 150;

    FIELDS(UIBase, backButton, AlayoutGroup, BlayoutGroup, ClayoutGroup, buttonBuyLevel, buyLevelText,
           buyMatText, buyLevelFill, buyLevelArrow, buttonShortageLevel, shortageLevelText, shortageMatText,
           shortageLevelFill, opSkillSizeX)

    void OnView() override;
    void OnDisview() override;

    // The buttons' handlers, public for the skill-book tutorials.
    void Back();
    void openBuyLevel();
    void openShortageLevel();

    void RefreshOpSkill(const std::vector<engine::Ref<UI_OpSkill>>& cells,
                        SkillGroupData::GroupType groupType);
    void Refresh();

protected:
    void onCreate() override;

private:
    void RefreshBuyLevel();
    void RefreshShortageLevel();
};
