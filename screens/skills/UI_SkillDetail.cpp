/*
 * Fills the skill page and carries out its star-up and activate buttons. SetSkillInfo is the
 * centre: it reads the group record, writes the widgets, and stores the type and index that the
 * button handlers use, so it must run before they are pressed. It passes the star to
 * SetEffectAlpha for the buff rows, and three star rows (current, next, last) to ShowBars for the
 * comparison. After a star-up the same method runs again to redraw the page from the changed
 * record.
 */
#include "screens/skills/UI_SkillDetail.h"

#include <algorithm>
#include <climits>
#include <string>

#include "combat/buffs/BuffHelper.h"
#include "core/GameManager.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigMgr.h"
#include "core/fx/AudioManager.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "core/ui/PanelControls.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Outline.h"
#include "screens/skills/SkillBookShow.h"
#include "skills/SkillGroup.h"
#include "skills/SkillPreview.h"

REGISTER_COMPONENT(UI_SkillDetail)

namespace {

using Row = SkillGroupData::SingleSkillData;

// A value in plain decimal.
std::string plain(double value) {
    return TextFormat::Format("{0}", value);
}

// The bars are held as rects, so the Image is looked up on the same object; a missing rect or
// Image is skipped.
void setFill(const engine::Ref<engine::RectTransform>& bar, double amount) {
    if (const engine::RectTransform* rect = bar.get())
        if (engine::Image* image = rect->gameObject().getComponent<engine::Image>())
            image->setFillAmount(static_cast<float>(amount));
}

// The label of a buff row: the text on its second child.
engine::Text* labelOf(const engine::Ref<engine::RectTransform>& row) {
    const engine::RectTransform* rect = row.get();
    // The count is checked before child(1) is taken, so a row with fewer than two children simply
    // has no label.
    if (!rect || rect->gameObject().childCount() < 2) return nullptr;
    return rect->gameObject().child(1)->getComponent<engine::Text>();
}

// A null label is accepted, which lets SetEffectAlpha pass its result on even when no row has been
// reached.
void emphasise(engine::Text* label, engine::Color colour, bool outlined) {
    if (!label) return;
    label->setColor(colour);
    if (engine::Outline* outline = label->gameObject().getComponent<engine::Outline>())
        outline->setEnabled(outlined);
}

}  // namespace

void UI_SkillDetail::onStart() {
    ListenClick(backButton.get(), this, &UI_SkillDetail::Back);
    ListenClick(activeSkillButton.get(), this, &UI_SkillDetail::ActiveSkill);
    ListenClick(levelUpButton.get(), this, &UI_SkillDetail::skillLevelUp);
}

void UI_SkillDetail::OnView() {
    UIBase::OnView();
    for (const auto& effect : LevelUpEffects)
        if (effect) effect->gameObject().setActive(false);
}

void UI_SkillDetail::OnDisview() {
    UIBase::OnDisview();
    // The preview is asked for only if it exists, so closing the page does not call on one that
    // was never made.
    if (SkillPreview::HasInstance()) SkillPreview::Instance()->SetActive(false);
}

void UI_SkillDetail::SetSkillInfo(SkillGroupData::GroupType type, int index) {
    const SkillGroup* group = GameManager::Instance()->GetSkillGroup(type);
    const Row* shown = group ? group->GetSingleSkillData(index) : nullptr;
    // Returning here leaves groupType and groupIndex unchanged, so the buttons still act on the
    // skill shown before.
    if (!shown) {
        engine::Log::error("UI_SkillDetail: no skill " + std::to_string(index) + " in group " +
                           std::string(engine::enumName(type)));
        return;
    }
    const int star = group->GetStarLevel(index);
    // Star 0 is a locked skill, which cannot be chosen for battle.
    if (engine::Button* activate = activeSkillButton.get()) activate->setInteractable(star > 0);
    setText(starText, std::to_string(star));

    if (shown->skillData) {
        SkillPreview* preview = SkillPreview::Instance();
        preview->ShowSkill(shown->skillData);
        preview->SetActive(true);
    }

    SkillBookShow::SetSprite(skillIcon.get(), group->GetIcon(index));
    const auto config = GameConfigMgr::Instance()->gameConfig();
    if (config && index >= 0 && index < static_cast<int>(config->GroupSkillDetialBgSprites.size()))
        SkillBookShow::SetSprite(FrameBgImage.get(),
                                 config->GroupSkillDetialBgSprites[static_cast<size_t>(index)]);
    setText(healthText, TextFormat::Format(ExtensionLan::Lan("血量：{0}"), shown->BaseHealth));
    setText(attackText, TextFormat::Format(ExtensionLan::Lan("攻击：{0}"), shown->BaseAttack));
    if (shown->skillData) {
        setText(skillName, shown->skillData->skillName);
        setText(skillTypeName, shown->skillData->skillTypeName);
    }

    const int held = group->GetCurMat(index);
    const int need = group->GetNextNeedMat(index);
    // INT_MAX from GetNextNeedMat means there is no next star; the same value keeps the star-up
    // button below off, since held stays under it.
    if (need == INT_MAX) {
        const std::string last = ExtensionLan::Lan("最高等级");
        SkillBookShow::Full(matText_1.get(), matFill.get(), last);
        setText(matText_2, last);
    } else {
        SkillBookShow::Progress(matText_1.get(), matFill.get(), held, need);
        if (held < need)
            setText(matText_2, ExtensionLan::Lan("材料不足"));
        else
            SkillBookShow::Progress(matText_2.get(), nullptr, held, need);
    }
    if (engine::Button* up = levelUpButton.get()) up->setInteractable(held >= need);

    const int rows = group->MaxStarLevel(index);
    // The next star is kept within the rows that exist: with 10 rows, star 4 gives 5, star 10
    // stays at 10 and a locked star 0 gives 1. The inner max keeps the upper bound at 1 or more,
    // as std::clamp needs a range that is not reversed.
    const Row* next = group->GetSingleSkillData(index, std::clamp(star + 1, 1, std::max(rows, 1)));
    // Texts and levelStep are paired by position, and the shorter list ends the loop; a step
    // without a row leaves its text untouched.
    for (size_t i = 0; i < BuffEfffectTexts.size() && i < levelStep.size(); ++i)
        if (const Row* row = group->GetSingleSkillData(index, levelStep[i]))
            setText(BuffEfffectTexts[i], BuffHelper::GetBuffDesString(row->buffData));
    SetEffectAlpha(star);
    groupType = type;
    groupIndex = index;

    // The row of the last star is the scale against which both bars are measured.
    const Row* max = group->GetSingleSkillData(index, rows);
    // A locked skill has no gain to show: the bars keep what they showed.
    if (star > 0 && next && max) ShowBars(*shown, *next, *max);

    if (engine::Image* title = TitleBg.get()) {
        // The group type's numeric value picks the title sprite, so TitleBgs must follow the order
        // of the enum.
        const auto which = static_cast<size_t>(type);
        if (which < TitleBgs.size()) title->setSprite(TitleBgs[which]);
    }
    // The icon belongs to the next star's buff and is hidden when the config has no entry for that
    // buff type.
    if (engine::Image* icon = BuffIcon.get()) {
        const GameConfig::BuffIcon* kind =
            next && config ? config->GetBuffIcon(next->buffData.buffType) : nullptr;
        SkillBookShow::SetSprite(icon, kind ? kind->buffIcon : std::string());
        icon->gameObject().setActive(kind != nullptr);
    }
}

void UI_SkillDetail::ShowBars(const Row& shown, const Row& next, const Row& max) {
    // Each star adds a sliver, so equal values of two stars still show two bars apart.
    const auto amount = [](const Row& row, double value, double top) {
        // At star 3 with attack 120 of a top 400 this gives 0.015 + 0.3 = 0.315; the same attack
        // at star 4 gives 0.32. A top of 0 leaves just the star's part.
        return row.starLevel * 0.005 + (top != 0 ? value / top : 0);
    };
    setFill(curStarAtkFill, amount(shown, shown.BaseAttack, max.BaseAttack));
    setFill(nextStarAtkFill, amount(next, next.BaseAttack, max.BaseAttack));
    setFill(curStarHpFill, amount(shown, shown.BaseHealth, max.BaseHealth));
    setFill(nextStarHpFill, amount(next, next.BaseHealth, max.BaseHealth));
    setText(nextStarAtk, plain(shown.BaseAttack));
    setText(nextStarHp, plain(shown.BaseHealth));
    // The gain is the difference between the two rows, so it is zero when the next row holds the
    // same value.
    setText(nextStarAddAtk, "+" + plain(next.BaseAttack - shown.BaseAttack));
    setText(nextStarAddHp, "+" + plain(next.BaseHealth - shown.BaseHealth));
    setText(NextStarEffectText, BuffHelper::GetBuffDesString(next.buffData));
}

// Rows and levelStep are paired by position. With steps 1, 3, 6 and 10, star 7 shows three rows at
// full alpha, emphasises the third and dims the fourth. The last reached row in list order wins,
// so the steps must be ascending.
void UI_SkillDetail::SetEffectAlpha(int level) {
    engine::Text* highest = nullptr;
    for (size_t i = 0; i < BuffEffectRects.size(); ++i) {
        const engine::RectTransform* row = BuffEffectRects[i].get();
        if (!row) continue;
        engine::Text* label = labelOf(BuffEffectRects[i]);
        // The plain colour goes on before the alpha: it carries an alpha of its own, which would
        // otherwise undo the dimming.
        emphasise(label, NormalStarColor, false);
        const bool reached = i < levelStep.size() && level >= levelStep[i];
        SetObjAlpha(row->gameObject(), reached ? 1.0f : 0.5f);
        if (reached) highest = label;
    }
    // Applied after the loop so that just one label ends up emphasised; at star 0 it is null and
    // nothing is marked.
    emphasise(highest, ShowAcStarColor, true);
}

void UI_SkillDetail::SetObjAlpha(engine::SceneObject& object, float alpha) {
    for (engine::Image* image : object.getComponentsInChildren<engine::Image>(true)) image->setAlpha(alpha);
    for (engine::Text* text : object.getComponentsInChildren<engine::Text>(true)) text->setAlpha(alpha);
}

void UI_SkillDetail::skillLevelUp() {
    AudioManager::Instance()->ClcickButton();
    if (SkillGroup* group = GameManager::Instance()->GetSkillGroup(groupType))
        group->SkillLevelUp(groupIndex);
    // The save comes after the group's change, so the record written already includes it.
    GameManager::Instance()->Save();
    // The redraw reads the star and fragments afresh, which also sets the star-up button for the
    // following star.
    SetSkillInfo(groupType, groupIndex);
    const auto which = static_cast<size_t>(groupType);
    if (which < LevelUpEffects.size())
        if (engine::RectTransform* effect = LevelUpEffects[which].get()) {
            // Switching the object off first makes an effect left on by an earlier star-up
            // activate anew.
            effect->gameObject().setActive(false);
            effect->gameObject().setActive(true);
        }
}

void UI_SkillDetail::ActiveSkill() {
    // This handler does not test the star itself; SetSkillInfo turns the button off at star 0.
    if (SkillGroup* group = GameManager::Instance()->GetSkillGroup(groupType))
        group->ChangeGroupIndex(groupIndex);
    UIMgr::Instance()->CloseUI(Identity, false);
    UIMgr::Instance()->OpenUI<UIBase>("UI_Skills");
}

void UI_SkillDetail::Back() {
    UIMgr::Instance()->OpenUI<UIBase>("UI_Skills");
    UIMgr::Instance()->CloseUI(Identity, false);
}
