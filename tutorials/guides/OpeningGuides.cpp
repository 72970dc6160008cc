/*
 * Leads the player through two first-time tours: the challenge mode, up to dragging a tile into
 * the battle row, and the school, from entering it to collecting a mission's award. Each tour is a
 * static list of steps that RunSteps walks. A step looks its control up when it shows, through
 * helpers that return null while a panel, row or slot is missing, and its tap runs the feature's
 * real operation. Later steps rely on what earlier taps stored in the guide's fields, so their
 * order matters. Two steps hand control outside the list: the challenge's last one ends through
 * onFinish, and the school's first one goes on from onUpdate. Both tours end in FinishCondition.
 */
#include "tutorials/guides/OpeningGuides.h"

#include "core/ui/PanelControls.h"
#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "features/challenge/UI_ChallengeEquipment.h"
#include "features/challenge/UI_ChallengeManager.h"
#include "features/challenge/UI_ChallengeMode.h"
#include "features/challenge/UI_ChallengeShortage.h"
#include "features/school/SchoolManager.h"
#include "features/school/UI_AwardInfo.h"
#include "features/school/UI_ChooseDisciple.h"
#include "features/school/UI_MissionItem.h"
#include "features/school/UI_SchoolMain.h"
#include "screens/board/UI_Skill.h"
#include "screens/main/UI_Main.h"

REGISTER_COMPONENT(UI_OpenChallengeGuide)
REGISTER_COMPONENT(UI_OpenSchoolGuide)

namespace {

using Condition = GuideManager::ConditionGuideState;
using Tap = GuideStep::Tap;

// Keeps the copy a step made in the tutorial's field of that name.
void keepCopy(GuidePanel& p, engine::Ref<engine::Button>& field) {
    // Has to run while the step is still the current one, because stepCopy() belongs to the step
    // shown now; the handlers call it first for that reason. When the step made no copy, the field
    // keeps what it held.
    if (engine::SceneObject* copy = p.stepCopy()) field = copy->getComponent<engine::Button>();
}

// ---------------------------------------------------------------------------------------------
// The challenge

UI_OpenChallengeGuide& ch(GuidePanel& p) {
    // The cast is unchecked, so these helpers and challengeSteps() may only be used with a
    // UI_OpenChallengeGuide; running the list on another panel would be undefined behaviour.
    return static_cast<UI_OpenChallengeGuide&>(p);
}
UI_ChallengeMode* battlePanel(GuidePanel& p) {
    return ch(p).ui_ChallengeMode.get();
}
// The grid hangs off ui_ChallengeMode, which the tap on the stage entry fills in. Without that
// panel this returns null, and so do the slot lookups built on it, which makes the steps using
// them pass over.
UI_ChallengeShortage* challengeGrid(GuidePanel& p) {
    UI_ChallengeMode* mode = battlePanel(p);
    return mode ? mode->ui_Shortage.get() : nullptr;
}
UI_ChallengeEquipment* challengeRow(GuidePanel& p) {
    UI_ChallengeMode* mode = battlePanel(p);
    return mode ? mode->ui_Equipement.get() : nullptr;
}
// An index past the end gives null instead of reading outside the vector: with 5 slots, i = 4 is
// the last that can return an object and i = 5 returns null.
engine::SceneObject* storageSlot(GuidePanel& p, size_t i) {
    UI_ChallengeShortage* grid = challengeGrid(p);
    return grid && i < grid->shortageSlots.size() ? objectOf(grid->shortageSlots[i]) : nullptr;
}
engine::SceneObject* rowSlot(GuidePanel& p, size_t i) {
    UI_ChallengeEquipment* row = challengeRow(p);
    return row && i < row->equipSlots.size() ? objectOf(row->equipSlots[i]) : nullptr;
}

// The panel keeps a pointer to the list it runs, so the list must outlive the run; being static it
// does, and it serves later openings too. The lambdas capture nothing for the same reason: all
// state is reached through the panel passed in.
const std::vector<GuideStep>& challengeSteps() {
    static const std::vector<GuideStep> steps{
        {.target = [](GuidePanel& p) -> engine::SceneObject* {
             UI_Main* main = p.mainScreen();
             return main ? objectOf(main->ChallengeButton) : nullptr;
         },
         .finger = {{0, -70}},
         .bubble = engine::Vec2{150, -150},
         .hint = "挑战模式已开启",
         .tapped =
             [](GuidePanel& p) {
                 keepCopy(p, ch(p).challengeButton);
                 // The opened panel is stored because the next step finds its target inside it.
                 ch(p).ui_ChallengeManager =
                     UIMgr::Instance()->OpenUI<UI_ChallengeManager>("UI_ChallengeManager");
                 // Raised only after the other panel has opened; in the reverse order the new
                 // panel could end up above the finger and the copies.
                 p.ToTop();
             },
         .then = 0.5f},
        // The first stage entry of the chosen map.
        {.target = [](GuidePanel& p) -> engine::SceneObject* {
             UI_ChallengeManager* map = ch(p).ui_ChallengeManager.get();
             engine::SceneObject* strip = map ? objectOf(map->ChallengeGroup) : nullptr;
             // An empty strip gives null and the step is passed over. Its tap then never stores
             // ui_ChallengeMode, so the tile step finds no grid, the drag step finds no slot, and
             // the run falls through to the finish callback given in Begin.
             return strip && strip->childCount() > 0 ? strip->child(0) : nullptr;
         },
         .finger = {{0, -70}},
         .bubble = engine::Vec2{150, -150},
         .hint = "现在让我们来进入挑战的第一关",
         .tapped =
             [](GuidePanel& p) {
                 keepCopy(p, ch(p).lvButton);
                 if (UI_ChallengeManager* map = ch(p).ui_ChallengeManager.get()) map->BindChallenge();
                 // Looked up after BindChallenge, since the battle panel is found by name here and
                 // not returned by that call. The tile and drag steps get their grid and row from
                 // this field.
                 ch(p).ui_ChallengeMode = UIMgr::Instance()->FindUI<UI_ChallengeMode>("UI_ChallengeMode");
                 p.ToTop();
             },
         .then = 0.5f,
         .pointed =
             [](GuidePanel& p) {
                 // Only the copy's arrow is hidden; the real stage entry keeps its own. This waits
                 // for the pointed callback because the copy must exist before it can be searched.
                 if (engine::SceneObject* copy = p.stepCopy())
                     if (engine::SceneObject* arrow = copy->findDeep("Arrow")) arrow->setActive(false);
             }},
        // A copy of the tile in storage slot 0 that cannot be dragged: its own tap shows the detail.
        {.target = [](GuidePanel& p) -> engine::SceneObject* { return objectOf(ch(p).showSkill); },
         .tap = Tap::Own,
         .finger = {{0, -70}},
         .bubble = engine::Vec2{150, 250},
         .hint = "点击武功可以查看详细信息",
         .show =
             [](GuidePanel& p) {
                 // This step's target is showSkill, which is filled in here, so show has to run
                 // before the target is looked up. Each early return leaves the field unset by
                 // this step, and with no copy to point at the step is passed over.
                 UI_ChallengeShortage* grid = challengeGrid(p);
                 UI_Skill* real = grid ? grid->SkillAt(0) : nullptr;
                 if (!real || !GuidePanel::Usable(&real->gameObject())) return;
                 engine::SceneObject* copy = p.CopyOver(&real->gameObject());
                 auto* tile = copy ? copy->getComponent<UI_Skill>() : nullptr;
                 if (!tile) return;
                 // The copy stands for the real tile in its slot, so that its detail is the real one's.
                 tile->isChallenge = real->isChallenge;
                 tile->groupType = real->groupType;
                 tile->groupIndex = real->groupIndex;
                 tile->Level = real->Level;
                 tile->HostSlot = real->HostSlot;
                 // This is the tile's own setter and not the panel's SetCanDrag: the change is not
                 // remembered for restoring, which is right for a copy that is no part of the
                 // board.
                 tile->SetCanDrag(false);
                 ch(p).showSkill = tile;
             },
         .then = 0,
         .bind =
             [](GuidePanel& p, std::function<void()> tap) {
                 // A tile is no button, so the step's tap is hung on its click callback instead of
                 // being wired as a listener.
                 if (UI_Skill* copy = ch(p).showSkill.get()) copy->onPointClickCB = tap;
             }},
        // The real board: storage tile 0 dragged onto row slot 0; the row tells the tutorial.
        {.target = [](GuidePanel& p) -> engine::SceneObject* {
             UI_ChallengeShortage* grid = challengeGrid(p);
             // All three are needed for the drag: a tile in storage slot 0, row slot 0 to drop it
             // on, and the storage slot as the start. If one is missing the step is passed over,
             // so the player is not asked for a drag that cannot be made.
             return grid && grid->SkillAt(0) && rowSlot(p, 0) ? storageSlot(p, 0) : nullptr;
         },
         .tap = Tap::Look,
         .hint = "战斗前你可以配置武功，每个武功只能使用一次，配置好了点击下方的开始战斗按钮即可",
         .show = [](GuidePanel& p) { ch(p).NarrowToFirstDrag(); },
         .then = -1,
         .pointed = [](GuidePanel& p) { ch(p).ShowFirstDrag(); }},
    };
    return steps;
}

}  // namespace

void UI_OpenChallengeGuide::Begin() {
    // The callback here covers a run whose last step is passed over. When that step does show, its
    // wait of -1 means nothing follows it, and the tour ends through onFinish instead.
    RunSteps(challengeSteps(), [this] { FinishCondition(Condition::OpenChallengeGuide); });
}

// Reached through the board hook when the row reports a change. The list has 4 steps, so only
// index 3 counts: a row filled while index 1 or 2 is current is ignored. The finished() check
// keeps a second report from recording the tutorial twice.
void UI_OpenChallengeGuide::onFinish() {
    // Only the drag the tutorial shows finishes it (the battle panel may fill the row as it sets up).
    if (finished() || currentStepIndex() != challengeSteps().size() - 1) return;
    // The player stays on the battle panel with the tile in row slot 0; the board's tags come back as
    // the panel closes.
    FinishCondition(Condition::OpenChallengeGuide);
}

void UI_OpenChallengeGuide::NarrowToFirstDrag() {
    // The drag is made on the real board under this panel, so the panel's own image and the copied
    // tile lying over storage slot 0 are put away first. This happens even if the grid or row
    // turns out to be missing.
    if (auto* overlay = getComponent<engine::Image>()) overlay->setEnabled(false);
    if (UI_Skill* copy = showSkill.get()) copy->gameObject().setActive(false);
    UI_ChallengeShortage* grid = challengeGrid(*this);
    UI_ChallengeEquipment* row = challengeRow(*this);
    if (!grid || !row) return;
    // Starts at 1 so that slot 0 and its tile stay as they are. With 5 storage slots, slots 1 to 4
    // lose their tag, and so do the tiles in them, which also become undraggable; an empty slot
    // only has its own tag changed.
    for (size_t i = 1; i < grid->shortageSlots.size(); ++i) {
        if (UI_Skill* tile = grid->SkillAt(static_cast<int>(i))) {
            // The panel's SetCanDrag and SetTag remember the old values and put them back on
            // closing. Changing the tile or object directly would leave the board restricted after
            // the tutorial.
            SetCanDrag(tile, false);
            SetTag(&tile->gameObject(), "Untagged");
        }
        SetTag(objectOf(grid->shortageSlots[i]), "Untagged");
    }
    // Row slots from 1 on lose their tag as well, which leaves row slot 0 as the one tagged place
    // in the row.
    for (size_t i = 1; i < row->equipSlots.size(); ++i) SetTag(objectOf(row->equipSlots[i]), "Untagged");
}

// Runs from the step's pointed callback, once the finger has been placed, and replaces its bobbing
// with a one-second drag demonstration. The step sets no bubble position, so the hint is placed
// here beside the battle button its text speaks of; PlaceHint would tie it to the finger, which is
// moving.
void UI_OpenChallengeGuide::ShowFirstDrag() {
    DemoDrag(storageSlot(*this, 0), rowSlot(*this, 0), 1.0f);
    UI_ChallengeMode* mode = ui_ChallengeMode.get();
    const engine::SceneObject* battle = mode ? objectOf(mode->BtnBattle) : nullptr;
    if (!battle || !hintRect) return;
    // Shown first: a hidden rectangle keeps its placement when its transform is moved.
    setShown(hintRect, true);
    hintRect->transform().setPosition(battle->transform().position());
    // The shift of 150 is added after the world position is set, because setPosition would
    // overwrite it. A button whose position puts the bubble at anchored (0, -400) ends with it at
    // (0, -250).
    hintRect->setAnchoredPosition(hintRect->anchoredPosition() + engine::Vec2{0, 150});
}

// ---------------------------------------------------------------------------------------------
// The school

namespace {

UI_OpenSchoolGuide& sc(GuidePanel& p) {
    // Unchecked like its challenge counterpart: schoolSteps() may only run on a
    // UI_OpenSchoolGuide.
    return static_cast<UI_OpenSchoolGuide&>(p);
}
UI_SchoolMain* school(GuidePanel& p) {
    return sc(p).ui_SchoolMain.get();
}
template <class T>
engine::SceneObject* schoolControl(GuidePanel& p, engine::Ref<T> UI_SchoolMain::*control) {
    UI_SchoolMain* panel = school(p);
    return panel ? objectOf(panel->*control) : nullptr;
}
engine::SceneObject* awardDialog(GuidePanel& p) {
    UI_SchoolMain* panel = school(p);
    return panel ? panel->awardInfoPanel.get() : nullptr;
}
engine::SceneObject* discipleRow(GuidePanel& p, size_t i) {
    UI_SchoolMain* panel = school(p);
    // Rows are fetched from the panel's list at each call and not cached, so a list rebuilt
    // between two steps is read afresh. With a single row, i = 1 returns null and the recruit look
    // is passed over.
    if (!panel || i >= panel->GetDiscipleList().size()) return nullptr;
    return panel->GetDiscipleList()[i].get();
}
engine::SceneObject* firstMission(GuidePanel& p) {
    UI_SchoolMain* panel = school(p);
    if (!panel || panel->GetMissionList().empty()) return nullptr;
    return panel->GetMissionList()[0].get();
}
engine::SceneObject* firstMissionChild(GuidePanel& p, const char* name) {
    engine::SceneObject* row = firstMission(p);
    return row ? row->findDeep(name) : nullptr;
}
UI_ChooseDisciple* dispatchDialog(GuidePanel& p) {
    UI_SchoolMain* panel = school(p);
    engine::RectTransform* dialog = panel ? panel->chooseDisciplePanel.get() : nullptr;
    return dialog ? dialog->gameObject().getComponent<UI_ChooseDisciple>() : nullptr;
}
engine::SceneObject* dialogPart(GuidePanel& p, const char* path) {
    UI_ChooseDisciple* dialog = dispatchDialog(p);
    // Takes a path from the dialog's root, such as "UI_MissionItem/Begin_btn", whereas the mission
    // row helper searches by bare name at any depth.
    return dialog ? dialog->gameObject().find(path) : nullptr;
}
engine::SceneObject* firstFreeRow(GuidePanel& p) {
    UI_ChooseDisciple* dialog = dispatchDialog(p);
    engine::RectTransform* content = dialog ? dialog->FreeContent() : nullptr;
    return content && content->gameObject().childCount() > 0 ? content->gameObject().child(0) : nullptr;
}
MissionSavaData* firstMissionRecord() {
    SchoolSavaData* saved = SchoolManager::Save();
    // Points into the saved vector, so use it at once and do not store it: adding or removing
    // missions can leave it dangling. The steps pair this record 0 with row 0 of the mission list.
    return saved && !saved->eachMissionInfo.empty() ? &saved->eachMissionInfo[0] : nullptr;
}

// A step that only points at a part of the panel for a while.
GuideStep look(engine::SceneObject* (*target)(GuidePanel&), engine::Vec2 bubble, const char* key,
               float seconds) {
    // A look awaits no tap, so `seconds` is its whole stay on screen plus the pause after it. The
    // target is a plain function pointer, so a lambda passed here cannot capture.
    return {.target = target,
            .tap = Tap::Look,
            .finger = {{0, -70}},
            .bubble = bubble,
            .hint = key,
            .then = seconds,
            .hintIsKey = true};
}

const std::vector<GuideStep>& schoolSteps() {
    static const std::vector<GuideStep> steps{
        {.target = [](GuidePanel& p) -> engine::SceneObject* {
             UI_Main* main = p.mainScreen();
             return main ? objectOf(main->SchoolButton) : nullptr;
         },
         .finger = {{0, -70}},
         .bubble = engine::Vec2{-150, -150},
         .hint = "门派系统已开启",
         .tapped =
             [](GuidePanel& p) {
                 keepCopy(p, sc(p).schoolEnter);
                 // Unlike the challenge tour, the guide is not raised here: it goes back on top in
                 // onUpdate, once the school has its name, so that it does not cover the naming.
                 sc(p).ui_SchoolMain = UIMgr::Instance()->OpenUI<UI_SchoolMain>(UI_SchoolMain::Name);
             },
         // The naming wait goes on from here.
         .then = -1},
        // A look of 3 s, then 0.2 s before the next.
        look([](GuidePanel& p) { return discipleRow(p, 0); }, {0, -125}, "dz_2", 3.2f),
        look(
            [](GuidePanel& p) -> engine::SceneObject* {
                engine::SceneObject* row = discipleRow(p, 1);
                return row ? row->findDeep("Recruit_btn") : nullptr;
            },
            {-80, -125}, "dz_3", 3.2f),
        {.target = [](GuidePanel& p) { return schoolControl(p, &UI_SchoolMain::task_btn); },
         .finger = {{0, -70}},
         .tapped =
             [](GuidePanel& p) {
                 keepCopy(p, sc(p).missionPanelButton);
                 if (UI_SchoolMain* panel = school(p)) panel->OnTaskButtonDown();
             },
         .then = 0.5f},
        // A copy of the first mission; its dispatch button takes the tap.
        {.target = [](GuidePanel& p) -> engine::SceneObject* {
             engine::SceneObject* copy = sc(p).missionObj.get();
             return copy ? copy->findDeep("Dispatch_btn") : nullptr;
         },
         .tap = Tap::Own,
         .finger = {{0, -70}},
         .bubble = engine::Vec2{-80, -125},
         .hint = "dz_4",
         .show =
             [](GuidePanel& p) {
                 engine::SceneObject* real = firstMission(p);
                 if (!GuidePanel::Usable(real)) return;
                 // Copied with its size, and stored in missionObj, where the target looks for
                 // Dispatch_btn. As with the challenge tile, show must therefore come before the
                 // lookup.
                 engine::SceneObject* copy = p.CopyOver(real, true);
                 if (!copy) return;
                 if (auto* item = copy->getComponent<UI_MissionItem>()) item->setEnabled(false);
                 sc(p).missionObj = copy;
             },
         .tapped =
             [](GuidePanel& p) {
                 // The copied row is hidden before dispatching, so that it does not lie over the
                 // dispatch dialog, where the next step points at the first free disciple.
                 if (engine::SceneObject* copy = sc(p).missionObj.get()) copy->setActive(false);
                 if (const MissionSavaData* mission = firstMissionRecord())
                     SchoolManager::Instance()->OnDispatchButtonDown(0, mission->missionIndex);
             },
         .then = 0.5f,
         .hintIsKey = true},
        {.target = firstFreeRow,
         .finger = {{0, -70}},
         .bubble = engine::Vec2{0, -125},
         .hint = "dz_5",
         .tapped =
             [](GuidePanel& p) {
                 // Kept as a plain object and not through keepCopy, which stores a Button.
                 sc(p).sendDisciple = p.stepCopy();
                 // The real row seats its own disciple, the first free one.
                 if (engine::SceneObject* real = firstFreeRow(p))
                     if (auto* button = real->getComponent<engine::Button>()) button->onClick.invoke();
             },
         .then = 0.5f,
         .hintIsKey = true},
        look([](GuidePanel& p) { return dialogPart(p, "UI_MissionItem/NeedFighting_txt"); }, {80, -125},
             "dz_6", 3.5f),
        {.target = [](GuidePanel& p) { return dialogPart(p, "UI_MissionItem/Begin_btn"); },
         .finger = {{0, -70}},
         .bubble = engine::Vec2{-80, -125},
         .hint = "好了，现在我们开始任务吧",
         .tapped =
             [](GuidePanel& p) {
                 keepCopy(p, sc(p).missionStartButton);
                 if (UI_ChooseDisciple* dialog = dispatchDialog(p)) dialog->OnBeginButtonDown();
             },
         .then = 0.5f},
        {.target = [](GuidePanel& p) { return firstMissionChild(p, "ReduceTime_btn"); },
         .finger = {{0, -70}},
         .bubble = engine::Vec2{-80, -125},
         .hint = "点击这里可以加快任务的进度",
         .tapped =
             [](GuidePanel& p) {
                 keepCopy(p, sc(p).skipButton);
                 // One advert view counted, without the advert the real button asks for.
                 if (MissionSavaData* mission = firstMissionRecord()) mission->watchAdCount += 1;
             },
         .then = 0.2f},
        {.target = [](GuidePanel& p) { return firstMissionChild(p, "Get_btn"); },
         .finger = {{0, -70}},
         .bubble = engine::Vec2{-80, -125},
         .hint = "现在任务已经完成了，来领取奖励吧",
         .tapped =
             [](GuidePanel& p) {
                 keepCopy(p, sc(p).getButton);
                 engine::SceneObject* row = firstMission(p);
                 // The row is looked up again at the tap, and a missing row or component skips the
                 // claim. The next step then depends on the award dialog: without a usable
                 // Confirm_btn it is passed over.
                 if (auto* item = row ? row->getComponent<UI_MissionItem>() : nullptr)
                     item->OnGetButtonDown();
             },
         .then = 0.2f},
        {.target = [](GuidePanel& p) -> engine::SceneObject* {
             engine::SceneObject* dialog = awardDialog(p);
             return dialog ? dialog->findDeep("Confirm_btn") : nullptr;
         },
         .finger = {{0, -70}},
         .tapped =
             [](GuidePanel& p) {
                 keepCopy(p, sc(p).confirmBtn);
                 engine::SceneObject* dialog = awardDialog(p);
                 if (auto* award = dialog ? dialog->getComponent<UI_AwardInfo>() : nullptr)
                     award->OnConfirmButtonDown();
             },
         .then = 0},
        {.target = [](GuidePanel& p) { return schoolControl(p, &UI_SchoolMain::refreshMission_btn); },
         .finger = {{0, -70}},
         .bubble = engine::Vec2{0, 225},
         .hint = "当没有任务可做时可以点这里刷新任务，一个小时可以刷新一次",
         .tapped =
             [](GuidePanel& p) {
                 keepCopy(p, sc(p).refreshMissionButton);
                 if (UI_SchoolMain* panel = school(p)) panel->OnRefreshMissionButtonDown();
             },
         .then = 0.2f},
        {.target = [](GuidePanel& p) { return schoolControl(p, &UI_SchoolMain::back_btn); },
         .finger = {{0, -70}},
         .tapped = [](GuidePanel& p) { keepCopy(p, sc(p).backButton); }},
    };
    return steps;
}

}  // namespace

void UI_OpenSchoolGuide::OnView() {
    GuidePanel::OnView();
    // Cleared at each opening; left true from an earlier showing, it would stop onUpdate from ever
    // resuming the tour after the school opens.
    doInputNameNext = false;
}

void UI_OpenSchoolGuide::Begin() {
    // The last step's tap on the back button only keeps its copy; the school is actually closed by
    // this finish, which names it among the panels to close.
    RunSteps(schoolSteps(), [this] { FinishCondition(Condition::OpenSchoolGuide, {UI_SchoolMain::Name}); });
}

void UI_OpenSchoolGuide::onUpdate() {
    // Step 1's tap opened the school; it goes on once the school has a name, named now or before.
    if (finished() || doInputNameNext || !ui_SchoolMain || currentStepIndex() != 1) return;
    // A null save counts as already named, so the tour goes on instead of waiting forever.
    const SchoolSavaData* saved = SchoolManager::Save();
    if (saved && saved->isFirstEnterSchool) return;
    // Set before the wait starts, because the index is still 1 during the 0.5 s and throughout the
    // first disciple look; without the flag each update would queue another PresentStep(1).
    doInputNameNext = true;
    ToTop();
    After(0.5f, [this] { PresentStep(1); });
}
