// Decides which tutorial opens and records the progress: the story tutorials, one per stage level in a
// fixed order, and the one-time condition tutorials.
#pragma once

#include <string>

#include "core/MonoSinglton.h"
#include "engine/base/Reflect.h"

class GuideManager : public MonoSinglton<GuideManager> {
public:
    NAMED_ENUM_NESTED(GuideState, int, Guide1 = 0, Guide2 = 1, Guide3 = 2, Guide4 = 3, Guide6 = 4,
                      Guide6_1 = 5, Guide7 = 6, Guide8 = 7, Guide9 = 8, Guide10 = 9, Guide12 = 10, Max = 11)

    NAMED_ENUM_NESTED(ConditionGuideState, int, TrashCanGuide = 0, BossButtonGuide = 1, OpenAcupointGuide = 2,
                      OpenChallengeGuide = 3, OpenEquipmentGuide = 4, OpenSchoolGuide = 5)

    // The next story tutorial due.
    GuideState curGuideState = GuideState::Max;

    // True while any tutorial panel is open. Tutorial panels say when they open and close; overlapping
    // ones are counted, and saving stays frozen until the last of them has closed, which then saves.
    bool inGuide() const { return openGuides_ > 0; }
    void SetInGuide(bool value);

    // Opens the story tutorial of the current stage level when it is the one due; true when it opened,
    // and the tutorial then begins the stage battle itself.
    bool CheckGuideState();
    bool StartGuide(GuideState step);
    void NextGuide(GuideState finished);

    bool isFinishConditionGuide(ConditionGuideState condition) const;
    void FinishConditionGuide(ConditionGuideState condition);
    void StartConditionGuide(ConditionGuideState condition);

    // The story tutorial tied to a stage level, when there is one.
    static bool GuideOfLevel(int levelId, GuideState& step);

protected:
    void onCreate() override;

private:
    int openGuides_ = 0;
};
