/*
 * Shows the inner-power level with its material cost and runs the raise button. OnView rebuilds
 * every widget from the player data, and BuyLevelUp opens the panel again after a successful raise
 * to refresh it. The effect and the rest period are applied after that reopening, and a timer ends
 * the rest.
 */
#include "screens/skills/UI_Quality.h"

#include <string>

#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/config/BuyConfigTable.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "core/text/ExtensionLan.h"
#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"
#include "screens/skills/SkillBookShow.h"

REGISTER_COMPONENT(UI_Quality)

void UI_Quality::onStart() {
    ListenClick(backButton.get(), this, &UI_Quality::Back);
    ListenClick(buttonBuyLevelUp.get(), this, &UI_Quality::BuyLevelUp);
}

void UI_Quality::OnView() {
    UIBase::OnView();
    if (lvUpEffect) lvUpEffect->gameObject().setActive(false);
    const auto* player = GameManager::Instance()->GetPlayerData();
    if (!player) return;
    const int level = player->buyLevel;
    const int held = player->buyMat;
    if (engine::Text* text = LvText.get()) text->setText(std::to_string(level));
    GameConfigMgr* config = GameConfigMgr::Instance();
    const auto row = config->FindBuyData(level);
    // A level without a cost row counts as cost 0, which Progress draws as a full bar.
    needBuyMat = row ? row->NeedMat : 0;
    SkillBookShow::Progress(MatText.get(), MatFill.get(), held, needBuyMat);
    if (held < needBuyMat)
        ExtensionLan::SafeSet(MatText2.get(), ExtensionLan::Lan("材料不足"));
    else
        SkillBookShow::Progress(MatText2.get(), nullptr, held, needBuyMat);
    bool usable = held >= needBuyMat;
    // The last level overrides the texts written above and turns the button off however much
    // material is held.
    if (level >= config->MaxBuyLevel()) {
        const std::string last = ExtensionLan::Lan("最高等级");
        ExtensionLan::SafeSet(MatText.get(), last);
        ExtensionLan::SafeSet(MatText2.get(), last);
        usable = false;
    }
    if (engine::Button* button = buttonBuyLevelUp.get()) button->setInteractable(usable);
    inLevelUpCD = false;
}

void UI_Quality::OnDisview() {
    UIBase::OnDisview();
}

void UI_Quality::BuyLevelUp() {
    // The rest is tested first, so a press during it never reaches the purchase; a refused
    // purchase leaves the panel as it was.
    if (inLevelUpCD || !GameManager::Instance()->BuyLevelUp()) return;
    UIMgr::Instance()->OpenUI<UI_Quality>(Identity);
    // These steps follow the reopening because OnView hides the effect, clears inLevelUpCD and
    // sets the button itself.
    if (lvUpEffect) lvUpEffect->gameObject().setActive(true);
    inLevelUpCD = true;
    if (engine::Button* button = buttonBuyLevelUp.get()) button->setInteractable(false);
    const engine::Ref<UI_Quality> self(this);
    TimerManager::Instance()->ApplyTimer(
        LevelUpRestSeconds,
        [self] {
            // The panel may be gone when the timer fires, so it is looked up through the Ref.
            UI_Quality* panel = self.get();
            if (!panel) return;
            if (engine::Button* button = panel->buttonBuyLevelUp.get()) button->setInteractable(true);
            panel->inLevelUpCD = false;
        },
        true);
}

void UI_Quality::Back() {
    UIMgr::Instance()->CloseUI(Identity, false);
    UIMgr::Instance()->OpenUI<UIBase>("UI_Skills");
}
