// The skill page: one group skill in full, its move playing in the preview, its health and attack at
// its star against the next star's, the fragments for the next star with the star-up button, the buffs
// it gains at stars 1, 3, 6 and 10, and the button that makes it the group's skill in battle. It opens
// over the skill book and goes back to it.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "skills/SkillGroupData.h"

namespace engine {
class SceneObject;
}

class UI_SkillDetail : public UIBase {
public:
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> activeSkillButton;
    SkillGroupData::GroupType groupType = SkillGroupData::GroupType::A;
    int groupIndex = 0;
    engine::Ref<engine::Image> skillIcon;
    engine::Ref<engine::Text> healthText;
    engine::Ref<engine::Text> attackText;
    engine::Ref<engine::Text> skillName;
    engine::Ref<engine::Text> skillTypeName;
    engine::Ref<engine::Button> levelUpButton;
    engine::Ref<engine::Text> starText;
    engine::Ref<engine::Text> matText_1;
    engine::Ref<engine::Text> matText_2;
    engine::Ref<engine::Image> matFill;
    engine::Ref<engine::RectTransform> atkBarRect;
    engine::Ref<engine::RectTransform> hpBarRect;
    engine::Ref<engine::RectTransform> curStarAtkFill;
    engine::Ref<engine::RectTransform> curStarHpFill;
    engine::Ref<engine::RectTransform> nextStarAtkFill;
    engine::Ref<engine::RectTransform> nextStarHpFill;
    engine::Ref<engine::Text> nextStarAtk;
    engine::Ref<engine::Text> nextStarAddAtk;
    engine::Ref<engine::Text> nextStarHp;
    engine::Ref<engine::Text> nextStarAddHp;
    engine::Ref<engine::Text> NextStarEffectText;
    std::vector<engine::Ref<engine::Text>> BuffEfffectTexts;
    std::vector<engine::Ref<engine::RectTransform>> BuffEffectRects;
    engine::Ref<engine::Image> FrameBgImage;
    std::vector<engine::Ref<engine::RectTransform>> LevelUpEffects;
    engine::Ref<engine::Image> TitleBg;
    std::vector<std::shared_ptr<const engine::Sprite>> TitleBgs;
    engine::Color NormalStarColor{0.3f, 0.25f, 0.2f, 1};
    engine::Color ShowAcStarColor{0.7f, 0.15f, 0.12f, 1};
    engine::Ref<engine::Image> BuffIcon;
    std::vector<int> levelStep{1, 3, 6, 10};

    FIELDS(UIBase, backButton, activeSkillButton, groupType, groupIndex, skillIcon, healthText, attackText,
           skillName, skillTypeName, levelUpButton, starText, matText_1, matText_2, matFill, atkBarRect,
           hpBarRect, curStarAtkFill, curStarHpFill, nextStarAtkFill, nextStarHpFill, nextStarAtk,
           nextStarAddAtk, nextStarHp, nextStarAddHp, NextStarEffectText, BuffEfffectTexts, BuffEffectRects,
           FrameBgImage, LevelUpEffects, TitleBg, TitleBgs, NormalStarColor, ShowAcStarColor, BuffIcon,
           levelStep)

    void OnView() override;
    void OnDisview() override;

    // Fills the page for a group skill; called right after the page is opened.
    void SetSkillInfo(SkillGroupData::GroupType type, int index);
    // The buttons' handlers, public for the skill-book tutorials.
    void skillLevelUp();
    void ActiveSkill();
    void Back();

    // The buff rows of stars reached at full alpha, the highest of them with the emphasised label; the
    // rows beyond at half alpha.
    void SetEffectAlpha(int level);
    static void SetObjAlpha(engine::SceneObject& object, float alpha);

protected:
    void onStart() override;

private:
    void ShowBars(const SkillGroupData::SingleSkillData& shown, const SkillGroupData::SingleSkillData& next,
                  const SkillGroupData::SingleSkillData& max);
};
