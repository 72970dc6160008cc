/*
 * Carries a tutorial panel from opening to finish: it shows a finger and a text bubble, lays
 * copies over real controls and walks tables of steps. OnView or onStart calls the derived Begin,
 * which may hand a table to RunSteps; from there PresentStep sets up one step, and its tap or
 * timer calls PresentStep again until the table ends. Handlers and timers outlive the moment they
 * were made in, so they compare finished_ and opening_ before acting. Changes to board tags and
 * drag flags are recorded and undone when the panel is hidden.
 */
#include "tutorials/guides/GuidePanel.h"

#include <utility>

#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/text/ExtensionLan.h"
#include "core/ui/MainScreen.h"
#include "core/ui/PanelControls.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "screens/board/UI_Skill.h"
#include "screens/main/UI_Main.h"

void GuidePanel::OnView() {
    UIBase::OnView();
    // A new number for each showing: handlers and timers made during an earlier one no longer
    // match it and do nothing.
    ++opening_;
    finished_ = false;
    const Opening how = opening();
    // Counted before the main screen is shown again, so that its unlock refresh starts no other tutorial.
    if (!counted_) {
        // The flag pairs each SetInGuide(true) with one SetInGuide(false), even if the panel is
        // shown twice without being hidden in between.
        counted_ = true;
        GuideManager::Instance()->SetInGuide(true);
    }
    if (how.pauseBattle) GameManager::Instance()->PauseBattle();
    if (how.nearer)
        if (auto* rect = getComponent<engine::RectTransform>()) {
            engine::Vec3 p = rect->transform().localPosition();
            p.z -= 300;
            rect->transform().setLocalPosition(p);
        }
    UIMgr* ui = UIMgr::Instance();
    ui_main_ = how.reopenMain ? ui->OpenUI<UI_Main>("UI_Main") : findMainScreen<UI_Main>();
    // Shown again, the main screen went above this panel.
    ToTop();
    // Both stay hidden until a step has placed them.
    setShown(Thumb, false);
    setShown(hintRect, false);
    // A panel made this frame begins at its first frame, once the layout has placed it, so that what it
    // lays over real controls stays where it was put.
    if (started_) Begin();
}

void GuidePanel::onStart() {
    started_ = true;
    // Covers the first showing, where OnView ran before started_ was set. On later showings OnView
    // calls Begin itself. A panel closed or finished before its first frame begins nothing.
    if (gameObject().activeSelf() && !finished_) Begin();
}

void GuidePanel::OnDisview() {
    UIBase::OnDisview();
    // The board gets its tags and drag flags back however the panel came to be hidden, finished or
    // not.
    RestoreBoard();
    if (counted_) {
        counted_ = false;
        GuideManager::Instance()->SetInGuide(false);
    }
}

void GuidePanel::ShowHint(const std::string& text) {
    setShown(hintRect, true);
    // Takes the final text; callers holding a key pass it through Lan first.
    setText(hintText, text);
}

void GuidePanel::HideHine() {
    setShown(hintRect, false);
}

std::string GuidePanel::Lan(const std::string& key) {
    return ExtensionLan::Lan(key);
}

bool GuidePanel::Usable(const engine::SceneObject* target) {
    // Active in the hierarchy means that an inactive parent also rules the target out. Null is
    // allowed and counts as not usable.
    return target && !target->isDestroyPending() && target->activeInHierarchy();
}

void GuidePanel::PassOver(const std::string& what) const {
    // Only logs; moving to the next step is up to the caller.
    engine::Log::warning(Identity + ": " + what + " is not there; the step is passed over");
}

bool GuidePanel::PointAt(const engine::SceneObject* target, const Point& point) {
    // Pointing replaces a shown drag, so the drag's ends are forgotten.
    dragFrom_.reset();
    dragTo_.reset();
    engine::RectTransform* thumb = Thumb.get();
    if (!thumb) return false;
    // Both tween targets are stopped: DemoDrag moves the transform, PointAt the rectangle. A loop
    // left running would pull the finger away from its new place.
    engine::Tweens::kill(thumb->transform());
    engine::Tweens::kill(thumb);
    if (!Usable(target)) {
        setShown(Thumb, false);
        return false;
    }
    // Shown first: a hidden rectangle keeps its placement when its transform is moved.
    setShown(Thumb, true);
    // Flip::Keep matches neither line and leaves the finger as the last step turned it.
    if (point.flip == Flip::Up) thumb->transform().setLocalScale({1, 1, 1});
    if (point.flip == Flip::Down) thumb->transform().setLocalScale({1, -1, 1});
    thumb->transform().setPosition(target->transform().position());
    // The position is set in world space and read back as an anchored one, so the shift counts in
    // the panel's own units. A target at anchored (100, 200) with shift {0, -70} puts the finger
    // at (100, 130), from where it bobs up and down by point.bob.
    const engine::Vec2 at = thumb->anchoredPosition() + point.shift;
    thumb->setAnchoredPosition(at);
    engine::tweenAnchorPos(*thumb, at + engine::Vec2{0, point.bob}, 1.0f)
        .setLoops(-1, engine::LoopType::Yoyo)
        .setUpdate(true);
    setShown(Thumb, true);
    return true;
}

bool GuidePanel::DemoDrag(const engine::SceneObject* from, const engine::SceneObject* to, float seconds) {
    engine::RectTransform* thumb = Thumb.get();
    if (!thumb) return false;
    engine::Tweens::kill(thumb->transform());
    engine::Tweens::kill(thumb);
    if (!Usable(from) || !Usable(to)) {
        setShown(Thumb, false);
        return false;
    }
    // The refs hold non-const objects, hence the cast; nothing is changed through them here.
    dragFrom_ = const_cast<engine::SceneObject*>(from);
    dragTo_ = const_cast<engine::SceneObject*>(to);
    setShown(Thumb, true);
    thumb->transform().setPosition(from->transform().position());
    // Runs from start to end and jumps back, unlike the to and fro of PointAt. The end point is
    // read at this call, so the demo has to be started again if the places move.
    engine::tweenMove(thumb->transform(), to->transform().position(), seconds)
        .setLoops(-1, engine::LoopType::Restart)
        .setUpdate(true);
    setShown(Thumb, true);
    return true;
}

void GuidePanel::HideThumb() {
    tapTarget_.reset();
    dragFrom_.reset();
    dragTo_.reset();
    if (engine::RectTransform* thumb = Thumb.get()) {
        // The finger's tweens loop without end, so hiding it alone would leave them running.
        engine::Tweens::kill(thumb->transform());
        engine::Tweens::kill(thumb);
    }
    setShown(Thumb, false);
}

void GuidePanel::PlaceHint(engine::Vec2 offset) {
    engine::RectTransform* hint = hintRect.get();
    const engine::RectTransform* thumb = Thumb.get();
    // Measured from where the finger stands, so PointAt has to come first. With the finger at
    // (100, 130), an offset of {-150, -150} puts the bubble at (-50, -20).
    if (hint && thumb) hint->setAnchoredPosition(thumb->anchoredPosition() + offset);
}

void GuidePanel::LayOver(engine::SceneObject* own, const engine::SceneObject* real, bool withSize) {
    if (!own || !real) return;
    // Shown first: a hidden rectangle keeps its placement when its transform is moved.
    own->setActive(true);
    own->transform().setPosition(real->transform().position());
    own->transform().setLocalScale(real->transform().localScale());
    if (withSize) {
        auto* ownRect = own->getComponent<engine::RectTransform>();
        const auto* realRect = real->getComponent<engine::RectTransform>();
        // The width and height serve as size delta, which gives the same size only while the own
        // rectangle's anchors coincide, as CopyOver sets them.
        if (ownRect && realRect) ownRect->setSizeDelta({realRect->width(), realRect->height()});
    }
}

engine::SceneObject* GuidePanel::CopyOver(const engine::SceneObject* real, bool withSize) {
    if (!real) return nullptr;
    // The copy becomes a child of this panel, so it moves and is drawn with the tutorial.
    engine::SceneObject* copy = world().instantiate(*real, &gameObject());
    if (!copy) return nullptr;
    copy->setAsLastSibling();
    if (auto* rect = copy->getComponent<engine::RectTransform>()) {
        // Anchored at the centre, so that the real size holds whatever the real anchors were.
        const auto* realRect = real->getComponent<engine::RectTransform>();
        const engine::Vec2 size =
            realRect ? engine::Vec2{realRect->width(), realRect->height()} : rect->sizeDelta();
        rect->setPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                           withSize || realRect ? size : rect->sizeDelta());
    }
    // Comes after setPlacement, which has put the rectangle at {0, 0}; the other way round the
    // copy would lose its place over the real control.
    LayOver(copy, real, false);
    // LayOver has switched the copy on in order to place it; a copy of a hidden control is hidden
    // again here.
    copy->setActive(real->activeInHierarchy());
    // The bubble and the finger stay above the copies.
    if (hintRect) hintRect->gameObject().setAsLastSibling();
    if (Thumb) Thumb->gameObject().setAsLastSibling();
    return copy;
}

engine::Button* GuidePanel::CopyButton(const engine::SceneObject* real, std::function<void()> handler,
                                       bool withSize, bool keepHandlers) {
    engine::SceneObject* copy = CopyOver(real, withSize);
    engine::Button* button = copy ? copy->getComponent<engine::Button>() : nullptr;
    // The button may sit on a child, so the object of the returned button is not always the root
    // of the copy.
    if (!button && copy) button = copy->getComponentInChildren<engine::Button>(true);
    Rewire(button, std::move(handler), keepHandlers);
    return button;
}

void GuidePanel::Rewire(engine::Button* button, std::function<void()> handler, bool keep) {
    if (!button) return;
    if (!keep) button->onClick.removeAllListeners();
    // A copied button may carry over a disabled state, which would block the tap the step waits
    // for.
    button->setInteractable(true);
    button->onClick.addListener(Guarded(std::move(handler)));
}

std::function<void()> GuidePanel::Guarded(std::function<void()> handler) {
    const engine::Ref<GuidePanel> self(this);
    // Remembers the current showing: a handler made in opening 1 does nothing once the panel has
    // been shown again as opening 2, even though the panel is the same object.
    const int opening = opening_;
    return [self, opening, handler = std::move(handler)] {
        GuidePanel* panel = self.get();
        if (!panel || panel->finished_ || panel->opening_ != opening) return;
        handler();
    };
}

void GuidePanel::ToTop() {
    gameObject().setAsLastSibling();
    // The sibling order has just changed, so the manager has to determine the top panel anew.
    UIMgr::Instance()->FindTopUI();
}

void GuidePanel::After(float seconds, std::function<void()> then) {
    const engine::Ref<GuidePanel> self(this);
    const int opening = opening_;
    TimerManager::Instance()->ApplyTimer(
        seconds,
        [self, opening, then = std::move(then)] {
            GuidePanel* panel = self.get();
            // Checked when the time is up, not when the timer is set. If the panel is hidden at
            // that moment, the action is dropped and not made up for later.
            if (!panel || panel->finished_ || panel->opening_ != opening || !panel->gameObject().activeSelf())
                return;
            then();
        },
        true);
}

void GuidePanel::SetTag(engine::SceneObject* object, const char* tag) {
    if (!object) return;
    bool known = false;
    // Only the first change of an object is recorded. Going from tag X to Y and then to Z stores X
    // once, so the restore brings back X and not Y.
    for (const ChangedTag& c : tags_) known = known || c.object.get() == object;
    if (!known) tags_.push_back({engine::Ref<engine::SceneObject>(object), object->tag()});
    object->setTag(tag);
}

void GuidePanel::SetCanDrag(UI_Skill* tile, bool canDrag) {
    if (!tile) return;
    bool known = false;
    for (const ChangedDrag& c : drags_) known = known || c.tile.get() == tile;
    // The flag is read before SetCanDrag changes it, and kept once per tile as with the tags.
    if (!known) drags_.push_back({engine::Ref<UI_Skill>(tile), tile->canDrag});
    tile->SetCanDrag(canDrag);
}

void GuidePanel::RestoreBoard() {
    for (const ChangedTag& c : tags_)
        if (engine::SceneObject* o = c.object.get()) o->setTag(c.tag);
    for (const ChangedDrag& c : drags_)
        if (UI_Skill* t = c.tile.get()) t->SetCanDrag(c.canDrag);
    // Emptied so that a second call changes nothing and the next showing records the state it
    // finds.
    tags_.clear();
    drags_.clear();
}

void GuidePanel::RunSteps(const std::vector<GuideStep>& steps, std::function<void()> finish) {
    // Only the address is kept, so the table has to outlive the walk; the feature tables are
    // function statics for this reason.
    steps_ = &steps;
    stepsDone_ = std::move(finish);
    PresentStep(0);
}

void GuidePanel::PresentStep(size_t index) {
    if (!steps_ || finished_) return;
    // Goes on past steps whose target is not usable and returns after setting up the first one
    // that is. Passing over happens within this one call, without the wait a step may ask for.
    for (; index < steps_->size(); ++index) {
        stepIndex_ = index;
        const GuideStep& step = (*steps_)[index];
        stepCopy_.reset();
        // Runs before the target is looked up, since it may create that target, as the bag item's
        // copy in the equipment table. It may also end the tutorial, hence the check after it.
        if (step.show) step.show(*this);
        if (finished_) return;
        engine::SceneObject* target = step.target ? step.target(*this) : nullptr;
        if (!Usable(target)) {
            PassOver("the control of step " + std::to_string(index + 1));
            continue;
        }
        const size_t next = index + 1;
        const float then = step.then;
        // A negative time waits for another call, zero goes on within the same call, and a
        // positive one goes through After.
        const auto advance = [this, next, then] {
            // A step that waits for something outside moves on when told.
            if (then < 0) return;
            if (then == 0)
                PresentStep(next);
            else
                After(then, [this, next] { PresentStep(next); });
        };
        const GuideStep* current = &step;
        const auto onTap = [this, current, advance, index] {
            // Raising stepIndex_ below makes a second tap fail this test. With index 1 and a wait
            // of 0.5 seconds, the first tap sets it to 2, so another tap during the wait is
            // ignored.
            if (stepIndex_ != index) return;
            // A tap is taken once: the copy, the finger and the bubble go before the next step.
            if (engine::SceneObject* copy = stepCopy_.get()) copy->setActive(false);
            HideThumb();
            HideHine();
            stepIndex_ = index + 1;
            if (current->tapped) current->tapped(*this);
            // The tapped callback may have finished the tutorial; then there is nothing to advance
            // to.
            if (!finished_) advance();
        };
        engine::SceneObject* pointed = target;
        if (step.tap == GuideStep::Tap::Copy) {
            engine::Button* copy = CopyButton(target, onTap, false, step.keepOwnHandler);
            stepCopy_ = copy ? &copy->gameObject() : CopyOver(target);
            if (stepCopy_) pointed = stepCopy_.get();
        } else if (step.tap == GuideStep::Tap::Own) {
            engine::Button* own = target->getComponent<engine::Button>();
            if (!own) own = target->getComponentInChildren<engine::Button>(true);
            // A step with its own binding gets the handler already guarded, because it does not go
            // through Rewire, which adds the guard itself.
            if (step.bind)
                step.bind(*this, Guarded(onTap));
            else
                Rewire(own, onTap, step.keepOwnHandler);
        }
        const Flip flip = step.finger.flip > 0 ? Flip::Up : step.finger.flip < 0 ? Flip::Down : Flip::Keep;
        PointAt(pointed, {step.finger.shift, step.finger.bob, flip});
        AwaitTap(step.tap == GuideStep::Tap::Look ? nullptr : pointed);
        // The bubble is placed from the finger's new position, and the pointed callback comes
        // afterwards so that it can move the bubble again.
        if (step.bubble) PlaceHint(*step.bubble);
        if (step.pointed) step.pointed(*this);
        if (step.hint)
            ShowHint(step.hintIsKey ? Lan(step.hint) : std::string(step.hint));
        else
            HideHine();
        // No tap will come for a step that is only looked at, so its time starts running now.
        if (step.tap == GuideStep::Tap::Look) advance();
        return;
    }
    // Reached once no usable step is left, including when the last ones were passed over.
    stepIndex_ = steps_->size();
    if (stepsDone_) stepsDone_();
}

void GuidePanel::CloseOwn() {
    // Set before anything is closed, so that pending taps and timers find the tutorial over.
    finished_ = true;
    HideThumb();
    UIMgr::Instance()->CloseUI(Identity, true);
}

void GuidePanel::FinishStory(GuideManager::GuideState step, const std::vector<std::string>& panels,
                             const std::function<void()>& afterClose) {
    if (finished_) return;
    CloseOwn();
    for (const std::string& name : panels) UIMgr::Instance()->CloseUI(name, false);
    // Runs with the panels already closed but before the next tutorial is asked for, the last
    // point to act between the two.
    if (afterClose) afterClose();
    GuideManager::Instance()->NextGuide(step);
    GameManager::Instance()->BeginSceneLevelBattle();
}

void GuidePanel::FinishCondition(GuideManager::ConditionGuideState condition,
                                 const std::vector<std::string>& panels) {
    // Guards against a second finish, which would record the condition again. Unlike FinishStory,
    // this one starts no battle.
    if (finished_) return;
    CloseOwn();
    for (const std::string& name : panels) UIMgr::Instance()->CloseUI(name, false);
    GuideManager::Instance()->FinishConditionGuide(condition);
}
