/*
 * Draws one skill cell from the player's group record and opens the detail page when it is
 * pressed. SetGroupInfo does the whole redraw and stores the type and index that SelectSkill later
 * hands to the page. The new-skill mark runs as a loop of its own, tied to the cell only by
 * isShowSkillHintAnima and a weak check, so showing and hiding have to go through the two hint
 * methods.
 */
#include "screens/skills/UI_OpSkill.h"

#include <climits>
#include <string>

#include "core/GameManager.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigMgr.h"
#include "core/ui/UIBase.h"
#include "core/ui/UIMgr.h"
#include "core/ui/VantoCustomExtion.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/tween/Tweens.h"
#include "screens/skills/SkillBookShow.h"
#include "screens/skills/UI_SkillDetail.h"
#include "skills/SkillGroup.h"

REGISTER_COMPONENT(UI_OpSkill)

void UI_OpSkill::onCreate() {
    UIBase::ListenClick(skillButton.get(), this, &UI_OpSkill::SelectSkill);
}

void UI_OpSkill::onDisable() {
    // The panel closing takes the mark with it; the next opening shows it again when still new.
    HideNewSkillHint();
}

void UI_OpSkill::SetGroupInfo(SkillGroupData::GroupType type, int index) {
    SetSelected(false);
    groupType = type;
    groupIndex = index;
    GameManager* game = GameManager::Instance();
    const SkillGroup* group = game->GetSkillGroup(type);
    // Without the group the cell keeps its earlier picture, though its type and index have already
    // changed.
    if (!group) {
        engine::Log::error("UI_OpSkill: the player has no group " + std::string(engine::enumName(type)));
        return;
    }
    const auto config = GameConfigMgr::Instance()->gameConfig();
    if (config && index >= 0 && index < static_cast<int>(config->GroupSkillBgSprites.size()))
        SkillBookShow::SetSprite(bgImage.get(), config->GroupSkillBgSprites[static_cast<size_t>(index)]);
    SkillBookShow::SetSprite(iconImage.get(), group->GetIcon(index));
    const int star = group->GetStarLevel(index);
    if (engine::Text* text = startLvtext.get()) text->setText(std::to_string(star));

    const int held = group->GetCurMat(index);
    const int need = group->GetNextNeedMat(index);
    // INT_MAX is the mark for no further star, so the text gives the last level instead of a
    // count.
    if (need == INT_MAX)
        SkillBookShow::Full(matText.get(), fillMatImage.get(), "最高等级");
    else
        SkillBookShow::Progress(matText.get(), fillMatImage.get(), held, need);

    // Star 0 means locked: the icon is tinted and the button takes no press.
    const bool unlocked = star > 0;
    const auto skill = group->GetSkillDataOrDefault(index);
    if (engine::Image* icon = iconImage.get()) icon->setColor(unlocked ? engine::Color::white() : lockColor);
    if (engine::Button* button = skillButton.get()) button->setInteractable(unlocked);
    if (skill) {
        if (engine::Text* name = nameImage.get()) name->setText(skill->skillName);
        if (engine::Text* kind = skillTypeName.get()) kind->setText(skill->skillTypeName);
    } else {
        engine::Log::info("Get Skill Index = " + std::to_string(index));
    }
    // At the last star need is INT_MAX, so a normal count stays below it and the arrow is hidden.
    SkillBookShow::SetShown(levelUpArrow.get(), held >= need);
    if (game->isNewSkill(type, index))
        ShowNewSkillHint();
    else
        HideNewSkillHint();
}

void UI_OpSkill::SetSelected(bool selected) {
    if (engine::Image* frame = selectImage.get()) frame->gameObject().setActive(selected);
}

void UI_OpSkill::SelectSkill() {
    if (UI_SkillDetail* page = UIMgr::Instance()->OpenUI<UI_SkillDetail>("UI_SkillDetail"))
        page->SetSkillInfo(groupType, groupIndex);
    GameManager::Instance()->RemoveNewSkill(groupType, groupIndex);
}

void UI_OpSkill::ShowNewSkillHint() {
    // A redraw of a cell already marked must not start a second loop on the same transform.
    if (isShowSkillHintAnima) return;
    if (newSkillHint) newSkillHint->gameObject().setActive(true);
    // Set before the loop starts, because the loop's target function returns null while the flag
    // is false.
    isShowSkillHintAnima = true;
    NewSkillHintAnima();
}

void UI_OpSkill::HideNewSkillHint() {
    if (!isShowSkillHintAnima) return;
    if (newSkillHint) {
        newSkillHint->gameObject().setActive(false);
        engine::Tweens::kill(newSkillHint->transform());
    }
    isShowSkillHintAnima = false;
}

void UI_OpSkill::NewSkillHintAnima() {
    // The function takes a Ref rather than this and looks the cell up at each call, so it yields
    // null once the cell or its mark is gone.
    const engine::Ref<UI_OpSkill> self(this);
    VantoCustomExtion::SquashMarkLoop([self]() -> engine::Transform* {
        UI_OpSkill* cell = self.get();
        return cell && cell->isShowSkillHintAnima && cell->newSkillHint ? &cell->newSkillHint->transform()
                                                                        : nullptr;
    });
}
