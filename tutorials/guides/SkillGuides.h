// The story tutorials that walk through a feature panel the first time it is useful: a star of group A's
// first skill (stage 10), the shop's gift (stage 14) and one inner-power level (stage 15). Each tops up
// what the operation needs, performs it through the real panels and leads back to the main screen.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tutorials/guides/GuidePanel.h"

class UI_OpSkill;
class TreasureInfo;

class UI_Guide6 : public GuidePanel {
public:
    engine::Ref<engine::Button> skillButton;
    engine::Ref<UI_OpSkill> opSkill;  // laid over the skill book's first group-A card
    engine::Ref<engine::Button> lvUpButton;
    engine::Ref<engine::Text> matText;
    engine::Ref<engine::Button> backButton;
    FIELDS(GuidePanel, skillButton, lvUpButton, matText)

protected:
    Opening opening() const override { return {false, true, false}; }
    void Begin() override;
    void OnDisview() override;
};

class UI_Guide8 : public GuidePanel {
public:
    engine::Ref<engine::Button> shopButton;
    engine::Ref<TreasureInfo> treasureInfo;
    engine::Ref<engine::Button> backButton;
    FIELDS_NONE(GuidePanel)

    // The reward ceremony has ended.
    void onRewardDone();

protected:
    Opening opening() const override { return {false, false, false}; }
    void Begin() override;
};

class UI_Guide9 : public GuidePanel {
public:
    engine::Ref<engine::Button> skillButton;
    engine::Ref<engine::Button> buyLevelButton;
    engine::Ref<engine::Button> lvUpButton;
    engine::Ref<engine::Text> matText_1;
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> lvText;
    engine::Ref<engine::Text> matText_2;
    int needMat = 0;
    FIELDS(GuidePanel, skillButton, buyLevelButton, lvUpButton, matText_1, fill, lvText, matText_2)

protected:
    Opening opening() const override { return {false, false, false}; }
    void Begin() override;
    void OnDisview() override;
};
