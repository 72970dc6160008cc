/*
 * Announces one unlocked skill and holds the fight while it is shown. OnView brings the panel to
 * the front and pauses the battle; SetNewSkill, bound by name, turns the mark into the skill's row
 * and fills the texts, the icon and the preview. Closing hides the preview and resumes the battle.
 */
#include "screens/popups/UI_NewSkill.h"

#include "core/GameManager.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "screens/skills/SkillBookShow.h"
#include "skills/NewSkillMark.h"
#include "skills/SkillGroup.h"
#include "skills/SkillPreview.h"

REGISTER_COMPONENT(UI_NewSkill)

void UI_NewSkill::onCreate() {
    UIBase::onCreate();
    // The main screen hands the mark over by name.
    bindMethod("SetNewSkill", [this](const std::string& mark) { SetNewSkill(mark); });
}

void UI_NewSkill::onStart() {
    // Registered at the start and not in OnView, because the kept panel would gain another
    // listener at each opening.
    ListenClick(uiGetButton.get(), this, &UI_NewSkill::Close);
}

void UI_NewSkill::OnView() {
    UIBase::OnView();
    // Over every other panel, a toast's panel included.
    gameObject().setAsLastSibling();
    GameManager::Instance()->PauseBattle();
}

void UI_NewSkill::OnDisview() {
    UIBase::OnDisview();
    // The preview may not exist yet if no skill was shown, so its presence is checked first.
    if (SkillPreview::HasInstance()) SkillPreview::Instance()->SetActive(false);
    GameManager::Instance()->ResumeBattle();
}

void UI_NewSkill::Close() {
    UIMgr::Instance()->CloseUI(Identity, false);
}

void UI_NewSkill::SetNewSkill(const std::string& skill) {
    // Marks come from the skill groups alone; one that does not read is a fault worth a word, not a crash.
    const auto mark = NewSkillMark::Parse(skill);
    // Each lookup depends on the one before and passes null on, so a single test of `row` covers a
    // bad mark, an unknown group and an index without a row.
    const SkillGroup* group = mark ? GameManager::Instance()->GetSkillGroup(mark->type) : nullptr;
    const SkillGroupData::SingleSkillData* row = group ? group->GetSingleSkillData(mark->index) : nullptr;
    if (!row) {
        engine::Log::error("UI_NewSkill: \"" + skill + "\" names no skill of the player");
        return;
    }
    SkillBookShow::SetSprite(uiSkillIcon.get(), group->GetIcon(mark->index));
    ExtensionLan::SafeSet(uiAttack.get(),
                          ExtensionLan::Lan("攻击：") + TextFormat::Format("{0}", row->BaseAttack));
    ExtensionLan::SafeSet(uiHealth.get(),
                          ExtensionLan::Lan("血量：") + TextFormat::Format("{0}", row->BaseHealth));
    // The icon and the numbers come from the group and the row; the names and the preview need the
    // skill data too.
    if (row->skillData) {
        ExtensionLan::SafeSet(uiSkillName.get(), row->skillData->skillName);
        ExtensionLan::SafeSet(uiSkillShortName.get(), row->skillData->skillTypeName);
        SkillPreview* preview = SkillPreview::Instance();
        preview->ShowSkill(row->skillData);
        preview->SetActive(true);
    }
}
