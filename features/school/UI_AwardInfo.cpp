/*
 * Fills the award dialog from one finished mission and pays that mission out when the player
 * confirms. SetAwardInfo stores which mission and row the dialog stands for and draws the rewards
 * from the save and the configuration; nothing is paid at that point. OnConfirmButtonDown checks
 * the stored mission against the save again, collects it through SchoolManager, starts the reward
 * flights, hides the dialog and removes the row. The rows that remain are then renumbered and
 * their dispatch buttons bound again, because both depend on a row's place in the list.
 */
#include "features/school/UI_AwardInfo.h"

#include "core/GameManager.h"
#include "core/fx/AssetsManager.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "core/ui/UIBase.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "features/school/SchoolManager.h"
#include "features/school/SchoolWidgets.h"
#include "features/school/UI_MissionItem.h"
#include "features/school/UI_SchoolMain.h"

REGISTER_COMPONENT(UI_AwardInfo)

void UI_AwardInfo::onCreate() {
    UIBase::ListenClick(confirm_btn.get(), this, &UI_AwardInfo::OnConfirmButtonDown);
}

// The three values are stored before the checks below, so confirming works on the mission asked
// for last. listIndex is a place in eachMissionInfo, index selects the mission's configuration,
// and item is the row to remove after collecting.
void UI_AwardInfo::SetAwardInfo(int listIndex, int index, engine::SceneObject* item) {
    missionListIndex = listIndex;
    missionIndex = index;
    missionItem = item;
    SchoolManager* manager = SchoolManager::Instance();
    const SchoolSavaData* school = SchoolManager::Save();
    const MissionStaticData* config = manager->MissionConfig(index);
    if (!school || !config || listIndex < 0 || listIndex >= static_cast<int>(school->eachMissionInfo.size()))
        return;
    const std::vector<int>& sent = school->eachMissionInfo[listIndex].discipleIndexList;

    engine::SceneObject* heads = headiconParent ? &headiconParent->gameObject() : nullptr;
    // Heads from the previous showing go first; otherwise they would pile up each time the dialog
    // is filled.
    school::destroyChildren(heads);
    const AssetsManager* assets = AssetsManager::Ins().get();
    for (const int d : sent) {
        engine::SceneObject* head =
            school::makeFrom(assets ? assets->prefab_HeadIcon_img : std::string(), heads, "head icon");
        const DiscipleStaticData* disciple = manager->DiscipleConfig(d);
        if (!head || !disciple) continue;
        if (auto* caption = head->getComponentInChildren<engine::Text>(true))
            caption->setText(disciple->name);
        if (auto* image = head->getComponent<engine::Image>())
            image->setSprite(school::spriteAt(disciple->headicon));
    }
    if (engine::RectTransform* texts = addExpParent.get()) {
        engine::SceneObject& parent = texts->gameObject();
        // The labels are fixed children, so the ones beyond the sent disciples are blanked: with
        // two disciples and three labels, 0 and 1 show the experience and 2 becomes empty. Each
        // disciple's label shows the full addExp, not a share of it.
        for (int j = 0; j < parent.childCount(); ++j)
            if (auto* text = parent.child(j)->getComponent<engine::Text>())
                text->setText(j < static_cast<int>(sent.size())
                                  ? TextFormat::Format(ExtensionLan::Lan("经验+{0}"), config->addExp)
                                  : std::string());
    }
    if (engine::Text* prestige = addTotalExp_txt.get())
        prestige->setText(TextFormat::Format(ExtensionLan::Lan("声望+{0}"), config->addTotalExp));
    manager->ShowMissionItem(item_img.get(), item_txt.get(), index);
}

void UI_AwardInfo::OnConfirmButtonDown() {
    SchoolManager* manager = SchoolManager::Instance();
    auto* panel = UIMgr::Instance()->FindUI<UI_SchoolMain>(UI_SchoolMain::Name);
    const MissionStaticData* config = manager->MissionConfig(missionIndex);
    const SchoolSavaData* before = SchoolManager::Save();
    // The place alone does not identify the mission, since the list can change while the dialog is
    // open. If the dialog was filled for mission 14 at place 2 and place 2 now holds mission 9,
    // nothing is collected.
    const bool same = before && missionListIndex >= 0 &&
                      missionListIndex < static_cast<int>(before->eachMissionInfo.size()) &&
                      before->eachMissionInfo[missionListIndex].missionIndex == missionIndex;
    // The short circuit keeps CollectMission from being called with a place that is out of range
    // or holds another mission.
    const bool collected = same && manager->CollectMission(missionListIndex);
    if (!collected)
        engine::Log::warning("The award dialog's mission " + std::to_string(missionListIndex) + " is gone");

    // The prestige flies to its counter as coins, an equipment piece as iron towards the way back to the bag.
    GameManager* game = GameManager::Instance();
    // The flights start before the dialog is hidden and its heads are destroyed, as the coins take
    // their starting position from the dialog's own prestige text.
    if (collected && panel) {
        engine::SceneObject* counter = school::childObject(&panel->gameObject(), "TotalExp_txt");
        // The callback holds a Ref instead of a raw pointer and tests it when it runs, because the
        // panel may have gone by then.
        const engine::Ref<UI_SchoolMain> shown(panel);
        if (engine::Text* prestige = addTotalExp_txt.get(); counter && prestige)
            game->ShowCoinAddEffect(
                prestige->gameObject().transform().position(), counter, &panel->gameObject(),
                [shown] {
                    if (UI_SchoolMain* p = shown.get()) p->RefreshSchoolPanel();
                },
                false, FlightIcons);
        if (config && config->itemType == ItemType::Equip && panel->back_btn)
            game->ShowSteelAddEffect({}, &panel->back_btn->gameObject(), &panel->gameObject(), {},
                                     FlightIcons);
    }

    school::destroyChildren(headiconParent ? &headiconParent->gameObject() : nullptr);
    gameObject().setActive(false);
    // The row goes only if its mission was really collected. It must be gone before
    // ReindexMissionRows counts the children, or the rows after it would keep numbers one too
    // high.
    if (collected) school::destroyNow(missionItem.get());
    missionItem = nullptr;
    // Without the school panel there are no rows or counters to redraw; the collecting above has
    // already been done.
    if (!panel) return;
    panel->RefreshSchoolPanel();
    // A failed collect means the page and the save may disagree, so the whole page is drawn again
    // from the save.
    if (!collected) {
        panel->RefreshMissionPanel();
        return;
    }
    panel->ReindexMissionRows();
    engine::RectTransform* content = panel->MissionContent();
    if (!content) return;
    engine::SceneObject& rows = content->gameObject();
    // Each dispatch handler holds its row's place by value, so renumbering the row does not change
    // it. After collecting row 1 of 0, 1, 2, the old row 2 stands at place 1 while its handler
    // would still send 2. This loop has to follow ReindexMissionRows, which sets the missionIndex
    // read here.
    for (int j = 0; j < rows.childCount(); ++j) {
        const auto* row = rows.child(j)->getComponent<UI_MissionItem>();
        if (!row) continue;
        const int index = row->missionIndex;
        school::rebind(school::child<engine::Button>(rows.child(j), "Dispatch_btn"),
                       [j, index] { SchoolManager::Instance()->OnDispatchButtonDown(j, index); });
    }
    const SchoolSavaData* school = SchoolManager::Save();
    SchoolManager::SetContentSize(content, school ? static_cast<int>(school->eachMissionInfo.size()) : 0);
}
