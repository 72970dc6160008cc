// The opening pictures a new player sees once: up to five pictures one after another, each popping in;
// a tap moves on at once. At the end the record notes the opening as seen, the game saves, the main
// screen opens and this panel destroys itself.
#pragma once

#include <vector>

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class UI_OP : public UIBase {
public:
    static constexpr int kMaxSteps = 5;

    engine::Ref<engine::SceneObject> StepGroup;
    engine::Ref<engine::Button> MaskButton;
    float stepAnimTime = 1.5f;

    FIELDS(UIBase, StepGroup, MaskButton, stepAnimTime)

    void OnView() override;
    void OnDisview() override;

    engine::Routine NextStep();
    void MaskClick();

    // The index of the next picture to show.
    int shownSteps() const { return index; }

private:
    int StepCount() const;
    void SetMaskInteractable(bool interactable);
    void FinishAfter(float seconds);
    void Finish();

    int index = 0;
    // The tap's finish and the routine's can both fall due, even in the same frame: one acts.
    bool finished_ = false;
    std::vector<engine::Ref<engine::Image>> steps;
    engine::ListenerId maskListener_;
};
