/*
 * Runs the short pointing tutorials from constant tables and the auto-merge tutorial by hand. Each
 * table is a PointerScript that a constructor hands to PointerGuide, whose Begin sets two timers:
 * one leads to Present, which finds the control, may lay a copy over it and places finger, bubble
 * and hint; the other leads to Finish, which reports the story or condition state. UI_Guide6_1 has
 * no table: it lays its own button over the real one and finishes on the tap, switching auto-merge
 * on from the finishing callback.
 */
#include "tutorials/guides/PointerGuides.h"

#include "core/GameManager.h"
#include "core/ui/PanelControls.h"
#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"
#include "screens/board/UI_Equipement.h"
#include "screens/board/UI_Shortage.h"
#include "screens/hud/UI_LevelBar.h"
#include "screens/main/UI_Main.h"

REGISTER_COMPONENT(UI_Guide6_1)
REGISTER_COMPONENT(UI_Guide7)
REGISTER_COMPONENT(UI_Guide10)
REGISTER_COMPONENT(UI_Guide12)
REGISTER_COMPONENT(UI_TrashCanGuide)
REGISTER_COMPONENT(UI_BossButtonGuide)

namespace {

using Guide = GuideManager::GuideState;
using Condition = GuideManager::ConditionGuideState;

// Null when the row is absent or the index lies past either SlotCount or the slot list, which
// Present then treats as nothing to point at. Index 3, for example, needs a SlotCount of at least
// 4.
engine::SceneObject* equipSlot(UI_Main& main, int index) {
    const UI_Equipement* row = main.ui_Equipement.get();
    if (!row || index >= row->SlotCount || index >= static_cast<int>(row->equipSlots.size())) return nullptr;
    return objectOf(row->equipSlots[static_cast<size_t>(index)]);
}

constexpr const char* kNewSlot = "你又解锁了一个新的装备格子，如果让格子空着会被敌人攻击，记得要装备武功";

// The values follow the field order of PointerScript and PointerStep. Both times count from the
// start, so a finger that appears at 0.5 s and a finish at 3.5 s leave about 3 s to read the hint.
// The last three flags mean literal text, a copy laid over the slot, and the main screen reopened
// first.
const PointerScript kGuide7{false,
                            {0.5f,
                             [](UI_Main& m) { return equipSlot(m, 3); },
                             {{0, -80}, 10},
                             engine::Vec2{-50, -125},
                             kNewSlot,
                             false,
                             true,
                             true},
                            3.5f,
                            Guide::Guide7,
                            std::nullopt};
const PointerScript kGuide10{false,
                             {0.5f,
                              [](UI_Main& m) { return equipSlot(m, 4); },
                              {{0, -80}, 10},
                              engine::Vec2{-150, -125},
                              kNewSlot,
                              false,
                              true,
                              true},
                             3.5f,
                             Guide::Guide10,
                             std::nullopt};
// No bubble position is given, so Present leaves the bubble where it is. The flags left out stay
// false: the finger points at the real button and KeepCopy is not called.
const PointerScript kGuide12{true,
                             {0,
                              [](UI_Main& m) { return objectOf(m.DoubleAttackButton); },
                              {{0, -50}, -10},
                              std::nullopt,
                              "点击双倍伤害按钮可以让你的战斗力短时间加倍，请善加利用"},
                             3.5f,
                             Guide::Guide12,
                             std::nullopt};
// Only the condition is set here, so Finish reports through FinishCondition and not FinishStory.
const PointerScript kTrashCan{true,
                              {0,
                               [](UI_Main& m) { return objectOf(m.TrashCan); },
                               {{0, -50}, -10},
                               std::nullopt,
                               "当武功格子满的时候可以将一些暂时不用的武功扔到垃圾桶中"},
                              3.5f,
                              std::nullopt,
                              Condition::TrashCanGuide};
// The hint is a key that Present passes through Lan, because hintIsKey is true.
const PointerScript kBossButton{true,
                                {0.5f,
                                 [](UI_Main& m) -> engine::SceneObject* {
                                     const UI_LevelBar* bar = m.uiLevelBar.get();
                                     const UI_LevelBar::LevelItem* item =
                                         bar ? bar->GetBossLevelItem() : nullptr;
                                     // A missing bar or boss item gives null, and the tutorial
                                     // then finishes without pointing.
                                     return item ? objectOf(item->challengeBossButton) : nullptr;
                                 },
                                 {{0, -50}, -10},
                                 engine::Vec2{0, -125},
                                 "tips_qiangdi",
                                 true},
                                4.0f,
                                std::nullopt,
                                Condition::BossButtonGuide};

}  // namespace

// The base keeps only a reference to the script, so whatever is passed here must outlive the
// panel, as these namespace constants do.
UI_Guide7::UI_Guide7() : PointerGuide(kGuide7) {}
UI_Guide10::UI_Guide10() : PointerGuide(kGuide10) {}
UI_Guide12::UI_Guide12() : PointerGuide(kGuide12) {}
UI_TrashCanGuide::UI_TrashCanGuide() : PointerGuide(kTrashCan) {}
UI_BossButtonGuide::UI_BossButtonGuide() : PointerGuide(kBossButton) {}

void PointerGuide::Begin() {
    Run();
}

void PointerGuide::Run() {
    After(script_.step.at, [this] { Present(); });
    After(script_.finishAt, [this] { Finish(); });
}

void PointerGuide::Present() {
    const PointerStep& step = script_.step;
    // Reopening comes before the target is looked up, so that the slot is taken from the screen as
    // it now stands.
    if (step.reopenMain) {
        ui_main_ = UIMgr::Instance()->OpenUI<UI_Main>("UI_Main");
        ToTop();
    }
    UI_Main* main = mainScreen();
    engine::SceneObject* target = main ? step.target(*main) : nullptr;
    if (!Usable(target)) {
        // Nothing to point at: nothing is left to show.
        PassOver("the control the finger points at");
        // Finishing at once still reports the state, without waiting for finishAt.
        Finish();
        return;
    }
    if (step.copy) {
        engine::SceneObject* copy = CopyOver(target, true);
        if (copy) {
            KeepCopy(copy->getComponent<engine::RectTransform>());
            // From here the finger points at the copy; if no copy could be made, it points at the
            // real control.
            target = copy;
        }
    }
    PointAt(target, step.point);
    if (step.bubble) PlaceHint(*step.bubble);
    if (step.hint) ShowHint(step.hintIsKey ? Lan(step.hint) : std::string(step.hint));
}

void PointerGuide::Finish() {
    if (script_.story) FinishStory(*script_.story);
    if (script_.condition) FinishCondition(*script_.condition);
}

void UI_BossButtonGuide::onStart() {
    // The text is set at the start, ahead of Present, which runs only half a second later.
    setText(hintText, Lan("tips_qiangdi"));
    GuidePanel::onStart();
}

// ---------------------------------------------------------------------------------------------
// Stage 11

void UI_Guide6_1::Begin() {
    UI_Main* main = mainScreen();
    engine::SceneObject* real = main ? objectOf(main->AutoMergeButton) : nullptr;
    if (!buttonAutoMerge || !Usable(real)) {
        PassOver("the auto-merge button");
        // No callback is passed on this path, so the story goes on but auto-merge is not switched
        // on.
        FinishStory(Guide::Guide6_1);
        return;
    }
    LayOver(&buttonAutoMerge->gameObject(), real);
    Rewire(buttonAutoMerge.get(), [this] { onAutoMerge(); });
    if (PointAt(&buttonAutoMerge->gameObject(), {{0, -100}, -10})) AwaitTap(&buttonAutoMerge->gameObject());
    PlaceHint({150, -125});
    ShowHint("点击自动合成按钮可以自动合成武功，请善加利用");
}

void UI_Guide6_1::onAutoMerge() {
    // The callback may run later, so it holds its own Ref to the main screen instead of the
    // tutorial, and checks it again before use.
    const engine::Ref<UI_Main> main = ui_main_;
    // The auto-merge start is saved with the step, once saving has thawed.
    FinishStory(Guide::Guide6_1, {}, [main] {
        if (UI_Main* m = main.get(); m && m->ui_Shortage) m->ui_Shortage->AutoMerge(true);
        GameManager::Instance()->SyncAutoMerge();
    });
}
