/*
 * Plays the opening pictures one after another, then marks the opening as seen and goes to the
 * main screen. A routine reveals a picture, waits and goes on, while a click on the mask stops it
 * and starts it again at once for the next picture. Both work on the shared index, which counts
 * the pictures already reached and survives the restarts. Either may schedule the end, and only
 * the first timer to fire takes effect.
 */
#include "screens/main/UI_OP.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"
#include "engine/tween/TransformTweens.h"
#include "screens/main/UI_Main.h"

REGISTER_COMPONENT(UI_OP)

namespace {
constexpr const char* kRoutine = "NextStep";
}

void UI_OP::OnView() {
    UIBase::OnView();
    steps.clear();
    if (engine::SceneObject* group = StepGroup.get())
        for (engine::Image* image : group->getComponentsInChildren<engine::Image>(true))
            steps.emplace_back(image);
    // Starts at 1: the first picture is left as it is, and the routine activates it straight away.
    for (size_t i = 1; i < steps.size(); ++i) steps[i]->gameObject().setActive(false);
    startRoutine(NextStep(), kRoutine);
    if (engine::Button* mask = MaskButton.get()) {
        // The kept handle prevents a second listener if the view is set up again before OnDisview
        // has cleared it.
        if (!maskListener_) {
            const engine::Ref<UI_OP> self(this);
            maskListener_ = mask->onClick.addListener([self] {
                if (UI_OP* op = self.get()) op->MaskClick();
            });
        }
        mask->setInteractable(true);
    }
}

void UI_OP::OnDisview() {
    if (engine::Button* mask = MaskButton.get(); mask && maskListener_)
        mask->onClick.removeListener(maskListener_);
    maskListener_ = {};
    UIBase::OnDisview();
}

int UI_OP::StepCount() const {
    return std::min(kMaxSteps, static_cast<int>(steps.size()));
}

void UI_OP::SetMaskInteractable(bool interactable) {
    if (engine::Button* mask = MaskButton.get()) mask->setInteractable(interactable);
}

engine::Routine UI_OP::NextStep() {
    // With fewer pictures than five the opening ends after the last one there is.
    while (index < StepCount()) {
        if (engine::Image* picture = steps[index].get()) {
            engine::SceneObject& object = picture->gameObject();
            object.setActive(true);
            object.transform().setLocalScale({0.9f, 0.9f, 0.9f});
            const engine::Ref<UI_OP> self(this);
            engine::tweenScale(object.transform(), 1.0f, 0.2f).onComplete([self] {
                if (UI_OP* op = self.get()) op->SetMaskInteractable(true);
            });
        }
        // Advanced before the wait, so a click during the wait resumes with the next picture
        // instead of repeating this one.
        ++index;
        co_await engine::WaitSeconds{stepAnimTime};
        if (index == StepCount()) {
            SetMaskInteractable(true);
            FinishAfter(2);
        }
    }
    // Without pictures the loop body never runs, so the end has to be scheduled here.
    if (StepCount() == 0) FinishAfter(2);
}

// The mask stays off until the next picture has finished growing, so a quick double click skips
// only one. After the last picture a click asks for the end in one second.
void UI_OP::MaskClick() {
    SetMaskInteractable(false);
    stopRoutine(kRoutine);
    if (index < StepCount())
        startRoutine(NextStep(), kRoutine);
    else
        FinishAfter(1);
}

void UI_OP::FinishAfter(float seconds) {
    const engine::Ref<UI_OP> self(this);
    TimerManager::Instance()->ApplyTimer(
        seconds,
        [self] {
            if (UI_OP* op = self.get()) op->Finish();
        },
        false);
}

void UI_OP::Finish() {
    // Timers are not cancelled, so the routine's and a click's may both arrive here.
    if (finished_) return;
    finished_ = true;
    GameManager* game = GameManager::Instance();
    // Set before Save so that the saved data includes it.
    if (auto* player = game->GetPlayerData()) player->opLoaded = 1;
    game->Save();
    UIMgr::Instance()->OpenUI<UI_Main>("UI_Main");
    UIMgr::Instance()->CloseUI("UI_OP", true);
}
