/*
 * Draws the school panel's two pages from the save and keeps the mission rows in step with the
 * saved list. OnView opens the disciple page, switches the canvas scaling and pauses the battle;
 * OnDisview undoes the last two. Rows are matched to data purely by their place among the
 * content's children: existing ones are refilled and missing ones made. ReindexMissionRows writes
 * those places back into the rows, so it has to run after every change to the mission rows. The
 * refresh button is worked out again each frame from the cooldown and the daily count.
 */
#include "features/school/UI_SchoolMain.h"

#include "core/GameManager.h"
#include "core/Utils.h"
#include "core/fx/AssetsManager.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "core/ui/PanelControls.h"
#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"
#include "engine/ui/CanvasScaler.h"
#include "features/school/SchoolManager.h"
#include "features/school/SchoolWidgets.h"
#include "features/school/UI_MissionItem.h"

REGISTER_COMPONENT(UI_SchoolMain)

namespace {

// HasInstance is asked first so that Instance is not called without a manager; callers skip the
// scaling when this gives null.
engine::CanvasScaler* rootScaler() {
    engine::SceneObject* root = UIMgr::HasInstance() ? UIMgr::Instance()->UIRoot.get() : nullptr;
    return root ? root->getComponent<engine::CanvasScaler>() : nullptr;
}

// Both pages name their scroll content "Content", so the search starts from the page itself to
// find the right one.
engine::RectTransform* contentOf(const engine::Ref<engine::SceneObject>& page) {
    engine::SceneObject* content = page ? page->findDeep("Content") : nullptr;
    return content ? content->getComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void UI_SchoolMain::onCreate() {
    UIBase::onCreate();
    ListenClick(disciple_btn.get(), this, &UI_SchoolMain::OnDiscipleButtonDown);
    ListenClick(task_btn.get(), this, &UI_SchoolMain::OnTaskButtonDown);
    ListenClick(back_btn.get(), this, &UI_SchoolMain::OnBackButtonDown);
    ListenClick(refreshMission_btn.get(), this, &UI_SchoolMain::OnRefreshMissionButtonDown);
}

void UI_SchoolMain::OnView() {
    UIBase::OnView();
    // Showing the panel lands on the disciple page whichever page was open before. The mission
    // page is not drawn here but when its tab is tapped or something else refreshes it.
    OnDiscipleButtonDown();
    RefreshSchoolPanel();
    const SchoolSavaData* school = SchoolManager::Save();
    if (engine::SceneObject* naming = schoolNamePanel.get())
        naming->setActive(school && school->isFirstEnterSchool);
    // The panel was laid out for the screen's width; the main screen's match comes back when it closes.
    if (engine::CanvasScaler* scaler = rootScaler()) {
        // The match is saved only while none is held. With a match of 0.5, the first showing saves
        // 0.5 and sets 0; a second showing without a close between them would otherwise save that
        // 0 and lose the 0.5.
        if (savedMatch_ < 0) savedMatch_ = scaler->matchWidthOrHeight();
        scaler->setMatchWidthOrHeight(0);
    }
    GameManager::Instance()->PauseBattle();
    UpdateRefreshButton();
}

void UI_SchoolMain::OnDisview() {
    UIBase::OnDisview();
    // A negative savedMatch_ means there is nothing to put back. It is reset after restoring so
    // that the next showing reads the scaler's match afresh.
    if (engine::CanvasScaler* scaler = rootScaler(); scaler && savedMatch_ >= 0) {
        scaler->setMatchWidthOrHeight(savedMatch_);
        savedMatch_ = -1;
    }
    // Pairs with PauseBattle in OnView.
    GameManager::Instance()->ResumeBattle();
}

void UI_SchoolMain::onUpdate() {
    // The cooldown runs down with time alone, so the button's state and countdown have to be
    // checked every frame.
    UpdateRefreshButton();
}

engine::RectTransform* UI_SchoolMain::DiscipleContent() const {
    return contentOf(disciplePanel);
}

engine::RectTransform* UI_SchoolMain::MissionContent() const {
    return contentOf(missionPanel);
}

void UI_SchoolMain::OnDiscipleButtonDown() {
    // The page is refilled before it is shown, so it does not appear with old rows.
    RefreshDisciplePanel();
    setShown(disciplePanel, true);
    setShown(missionPanel, false);
    SchoolManager::ChangeButtonImage(disciple_btn.get(), select_sprite);
    SchoolManager::ChangeButtonImage(task_btn.get(), unselect_sprite);
}

void UI_SchoolMain::OnTaskButtonDown() {
    RefreshMissionPanel();
    setShown(disciplePanel, false);
    setShown(missionPanel, true);
    SchoolManager::ChangeButtonImage(disciple_btn.get(), unselect_sprite);
    SchoolManager::ChangeButtonImage(task_btn.get(), select_sprite);
}

void UI_SchoolMain::OnBackButtonDown() {
    UIMgr::Instance()->CloseUI(Name);
}

void UI_SchoolMain::OnRefreshMissionButtonDown() {
    const engine::Ref<UI_SchoolMain> self(this);
    // SchoolManager decides if and when a mission is added and reports its list index through the
    // callback. The Ref is tested there because the panel may no longer exist.
    SchoolManager::Instance()->RefreshMissions([self](int missionListIndex) {
        if (UI_SchoolMain* panel = self.get()) panel->AddMissionRow(missionListIndex);
    });
}

void UI_SchoolMain::AddMissionRow(int missionListIndex) {
    engine::RectTransform* content = MissionContent();
    if (!content) return;
    // Rows out of step with the list (the page not drawn yet) are drawn whole instead.
    if (content->gameObject().childCount() != missionListIndex) {
        RefreshMissionPanel();
        return;
    }
    const AssetsManager* assets = AssetsManager::Ins().get();
    engine::SceneObject* row = school::makeFrom(assets ? assets->prefab_UI_MissionItem : std::string(),
                                                &content->gameObject(), "mission row");
    if (!row) return;
    SchoolManager::Instance()->SetMissionData(*row, missionListIndex);
    missionList.emplace_back(row);
    const SchoolSavaData* school = SchoolManager::Save();
    SchoolManager::SetContentSize(content, school ? static_cast<int>(school->eachMissionInfo.size()) : 0);
    // Gives the new row its place and mission index and rebuilds missionList from the children.
    ReindexMissionRows();
}

void UI_SchoolMain::RefreshSchoolPanel() {
    const SchoolSavaData* school = SchoolManager::Save();
    if (!school) return;
    // A school without a name yet shows an empty text.
    school::setChildText(&gameObject(), "SchoolName_txt", school->schoolName.value_or(std::string()));
    school::setChildText(&gameObject(), "TotalExp_txt", TextFormat::Format("{0}", school->totalExp));
}

void UI_SchoolMain::RefreshDisciplePanel() {
    SchoolManager* manager = SchoolManager::Instance();
    const int roster = static_cast<int>(manager->DiscipleCount());
    school::setChildText(
        disciplePanel.get(), "DiscipleCount_txt",
        TextFormat::Format(ExtensionLan::Lan("弟子 {0} / {1}"), manager->RecruitedCount(), roster));
    engine::RectTransform* content = DiscipleContent();
    if (!content) return;
    SchoolManager::SetContentSize(content, roster);
    const AssetsManager* assets = AssetsManager::Ins().get();
    engine::SceneObject& parent = content->gameObject();
    // Every disciple of the roster gets a row, recruited or not, and row i belongs to disciple i.
    // Existing rows are reused, so discipleList grows only when a row is made.
    for (int i = 0; i < roster; ++i) {
        engine::SceneObject* row = i < parent.childCount() ? parent.child(i) : nullptr;
        if (!row) {
            row = school::makeFrom(assets ? assets->prefab_UI_DiscipleItem : std::string(), &parent,
                                   "disciple row");
            // If a row cannot be made the drawing stops here, which keeps later disciples from
            // sliding into the wrong place.
            if (!row) return;
            discipleList.emplace_back(row);
        }
        manager->SetDiscipleData(*row, i, false);
    }
}

void UI_SchoolMain::RefreshMissionPanel() {
    const SchoolSavaData* school = SchoolManager::Save();
    engine::RectTransform* content = MissionContent();
    if (!school || !content) return;
    const int count = static_cast<int>(school->eachMissionInfo.size());
    SchoolManager::SetContentSize(content, count);
    const AssetsManager* assets = AssetsManager::Ins().get();
    engine::SceneObject& parent = content->gameObject();
    // Rows left over from missions the record no longer holds go.
    while (parent.childCount() > count) school::destroyNow(parent.child(parent.childCount() - 1));
    // After the surplus rows have gone, row k is refilled with mission k even if it showed another
    // mission before. With two rows and five missions, rows 0 and 1 are reused and 2 to 4 are
    // made.
    for (int k = 0; k < count; ++k) {
        engine::SceneObject* row = k < parent.childCount() ? parent.child(k) : nullptr;
        if (!row) {
            row = school::makeFrom(assets ? assets->prefab_UI_MissionItem : std::string(), &parent,
                                   "mission row");
            // Leaves the loop instead of returning, so the rows that do exist are still indexed
            // below.
            if (!row) break;
        }
        SchoolManager::Instance()->SetMissionData(*row, k);
    }
    ReindexMissionRows();
}

// Makes the children's order the truth for the rows' indexes. It changes only the indexes and
// missionList; a row's texts and button handlers stay as they were, so callers that need those
// changed do it themselves.
void UI_SchoolMain::ReindexMissionRows() {
    const SchoolSavaData* school = SchoolManager::Save();
    engine::RectTransform* content = MissionContent();
    if (!school || !content) return;
    // The list is rebuilt from nothing, which also drops references to rows that have been
    // destroyed.
    missionList.clear();
    engine::SceneObject& parent = content->gameObject();
    for (int k = 0; k < parent.childCount(); ++k) {
        engine::SceneObject* row = parent.child(k);
        // Rows without a UI_MissionItem are listed too, so that positions in missionList equal the
        // children's places.
        missionList.emplace_back(row);
        auto* item = row->getComponent<UI_MissionItem>();
        if (!item) continue;
        item->missionListIndex = k;
        // A row beyond the end of the saved list keeps its old mission index, since there is no
        // entry to read.
        if (k < static_cast<int>(school->eachMissionInfo.size()))
            item->missionIndex = school->eachMissionInfo[k].missionIndex;
    }
}

void UI_SchoolMain::UpdateRefreshButton() {
    SchoolManager* manager = SchoolManager::Instance();
    const SchoolSavaData* school = SchoolManager::Save();
    engine::Button* button = refreshMission_btn.get();
    // The refresh limit comes from manager->data, so nothing can be worked out before it is there.
    if (!school || !manager->data || !button) return;
    const float rest = manager->GetRefreshTaskRestTime();
    // Three states follow from these two flags. No cooldown: the button works and has no icon.
    // Cooldown with refreshes left today: it works and shows the icon. Cooldown with the daily
    // maximum reached: it is switched off. With a maximum of 3, a count of 3 and 40 seconds left
    // it is off, and at 0 seconds it works again.
    const bool running = rest > 0;
    const bool belowMaximum =
        school->dailyRefreshMissionCount < manager->data->maximumDailyRefreshMissionCount;
    engine::SceneObject* icon = button->gameObject().find("Image");
    engine::SceneObject* caption = button->gameObject().find("Text");
    auto* captionRect = caption ? caption->getComponent<engine::RectTransform>() : nullptr;
    auto* captionText = caption ? caption->getComponent<engine::Text>() : nullptr;
    // The caption moves right of the icon while the icon shows, else it is centred.
    const bool withIcon = belowMaximum && running;
    if (captionText)
        captionText->setAlignment(withIcon ? engine::TextAnchor::MiddleRight
                                           : engine::TextAnchor::MiddleCenter);
    if (captionRect) {
        // Only the horizontal offsets change; the vertical ones are read back and kept as laid
        // out.
        captionRect->setOffsetMin({withIcon ? 0.5f : 0.f, captionRect->offsetMin().y});
        captionRect->setOffsetMax({withIcon ? -21.5f : 0.f, captionRect->offsetMax().y});
    }
    setShown(icon, withIcon);
    button->setInteractable(belowMaximum || !running);
    setShown(cutdown_txt, running);
    // Written even while the countdown is hidden, so it already holds the current time when it is
    // shown.
    setText(cutdown_txt, Utils::GetTimeString(rest));
}
