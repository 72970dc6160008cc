/*
 * Offers one more level for a tile in the equip slots in return for an advert, while the offer's
 * time lasts. SetSkill, bound by name, remembers slot and tile and shows the level before and
 * after; onUpdate writes the countdown and closes the panel once the offer is gone. After a
 * finished advert LevelUp checks everything again, raises the tile and the hero's group, and
 * saves. The tile can change or vanish while the advert runs, so nothing found earlier is relied
 * on.
 */
#include "screens/popups/UI_RandomLvUp.h"

#include <string>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "core/GDTAD.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/Utils.h"
#include "core/text/ExtensionLan.h"
#include "core/ui/MainScreen.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "screens/main/UI_Main.h"
#include "screens/popups/UI_Tips.h"

REGISTER_COMPONENT(UI_RandomLvUp)

namespace {

// One side of the offer: the tile's level, picture and name.
void showTile(engine::RectTransform* side, const UI_Skill& tile, int level) {
    if (!side) return;
    engine::SceneObject& object = side->gameObject();
    if (engine::SceneObject* lv = object.find("Lv")) lv->setActive(true);
    if (engine::SceneObject* lvText = object.find("Lv/Text"))
        if (auto* text = lvText->getComponent<engine::Text>()) text->setText(std::to_string(level));
    // Picture and name are taken from the live tile; a part missing on either side is skipped and
    // the rest still shown.
    if (engine::SceneObject* icon = object.find("icon"))
        if (auto* image = icon->getComponent<engine::Image>(); image && tile.Icon)
            image->setSprite(tile.Icon->sprite());
    if (engine::SceneObject* name = object.find("icon/Text"))
        if (auto* text = name->getComponent<engine::Text>(); text && tile.NameText)
            text->setText(tile.NameText->text());
}

}  // namespace

void UI_RandomLvUp::onCreate() {
    UIBase::onCreate();
    // The main screen names only the slot; the tile is the one in it now.
    bindMethod("SetSkill", [this](const std::string& argument) {
        const auto slot = engine::parseInt(argument);
        UI_Main* main = findMainScreen<UI_Main>();
        // A slot text that is no number, a missing main screen and an empty slot all end as null
        // here and share one error.
        UI_Skill* tile = slot && main && main->ui_Equipement ? main->ui_Equipement->SkillAt(*slot) : nullptr;
        if (!tile) {
            engine::Log::error("UI_RandomLvUp.SetSkill: no tile in equip slot \"" + argument + "\"");
            return;
        }
        SetSkill(*slot, tile);
    });
}

void UI_RandomLvUp::onStart() {
    ListenClick(backButton.get(), this, &UI_RandomLvUp::Back);
    ListenClick(getButton.get(), this, &UI_RandomLvUp::onGet);
}

void UI_RandomLvUp::OnView() {
    UIBase::OnView();
    GameManager::Instance()->PauseBattle();
    // An advert answer carries the number of its opening, so one that arrives after the panel was
    // closed and opened again is dropped.
    ++opening_;
    claimed_ = false;
}

void UI_RandomLvUp::OnDisview() {
    UIBase::OnDisview();
}

void UI_RandomLvUp::SetSkill(int slot, UI_Skill* tile) {
    slotIndex = slot;
    skill = tile;
    if (!tile) return;
    showTile(leftSkill.get(), *tile, tile->Level);
    // Only a preview: a tile at level 7 shows 7 on the left and 8 on the right, while its own
    // level stays 7 until LevelUp.
    showTile(rightSkill.get(), *tile, tile->Level + 1);
}

void UI_RandomLvUp::onUpdate() {
    GameManager* game = GameManager::Instance();
    if (engine::Text* text = counterText.get())
        text->setText(ExtensionLan::Lan("倒计时：") + Utils::GetTimeString(game->GetRandomLvRestTime()));
    if (!game->hasRandomLvUp()) Back();
}

void UI_RandomLvUp::Back() {
    // Both onUpdate and the advert answer can lead here, so a panel already hidden is not closed a
    // second time.
    if (gameObject().activeSelf()) UIMgr::Instance()->CloseUI(Identity, false);
}

void UI_RandomLvUp::onGet() {
    if (claimed_) return;
    const engine::Ref<UI_RandomLvUp> self(this);
    const int opening = opening_;
    UI_Tips::RequestRewardAdvert("random_lvup", [self, opening](bool finished, GDTAD::AdEnd) {
        UI_RandomLvUp* panel = self.get();
        if (!finished || !panel || panel->opening_ != opening || panel->claimed_) return;
        if (!panel->LevelUp()) return;
        // Set only after LevelUp succeeded, so a failed attempt does not use up the claim.
        panel->claimed_ = true;
        panel->Back();
    });
}

bool UI_RandomLvUp::LevelUp() {
    UI_Main* main = findMainScreen<UI_Main>();
    UI_Skill* tile = skill.get();
    // Compares the tile object itself, not its level or kind: another tile put into the slot
    // meanwhile must not receive the upgrade.
    const bool inSlot =
        tile && main && main->ui_Equipement && main->ui_Equipement->SkillAt(slotIndex) == tile;
    CControler* hero = BattleManager::HasInstance() ? BattleManager::Instance()->playerCtl.get() : nullptr;
    // Row, hero and save rise together or not at all.
    if (!inSlot) {
        engine::Log::error("UI_RandomLvUp: equip slot " + std::to_string(slotIndex) +
                           " no longer holds the tile");
        return false;
    }
    EquipGroup* group = nullptr;
    // Uses find because operator[] would insert a new group for an unknown slot and hide the
    // error.
    if (hero)
        if (const auto it = hero->playerEquipGroup.find(slotIndex); it != hero->playerEquipGroup.end())
            group = &it->second;
    if (!group) {
        engine::Log::error("UI_RandomLvUp: the hero has no equip group for slot " +
                           std::to_string(slotIndex));
        return false;
    }
    // All checks lie behind this point and no return comes between the changes, so tile, group and
    // save stay in step.
    tile->Level += 1;
    if (engine::Text* lv = tile->LvText.get()) lv->setText(std::to_string(tile->Level));
    *group = EquipGroup(tile->Level, group->group());
    GameManager* game = GameManager::Instance();
    // Written after the level went up, since the save data is built from the equip slots as they
    // stand now.
    game->SaveEquipmentData(main->ui_Equipement->ToSaveData());
    game->ResetRandomLvUp();

    const engine::Ref<CControler> heroRef(hero);
    const engine::Ref<UI_Main> mainRef(main);
    // Copied because the panel's own slotIndex may belong to another offer by the time the timer
    // fires; hero and main screen are held as Refs since either may be gone by then.
    const int slot = slotIndex;
    const SkillGroupData::GroupType type = tile->groupType;
    TimerManager::Instance()->ApplyTimer(
        EffectDelay,
        [heroRef, mainRef, slot, type] {
            // Hero and main screen are tested apart, so losing one does not cancel the other's
            // update.
            if (CControler* h = heroRef.get(); h && h->Status()) h->Status()->RefreshPower();
            if (UI_Main* m = mainRef.get()) m->ShowLvUpEffect(slot, type);
        },
        true);
    return true;
}
