// A player's finger on the reward box: taps through its cards and collects.
#pragma once

#include "core/ui/UIMgr.h"
#include "engine/ui/InputInjector.h"
#include "screens/rewards/UI_Reward.h"

// One tap where the open box waits for one; false when no box is open or it is still moving.
inline bool tapRewardBox(engine::InputInjector& input) {
    UI_Reward* box = UIMgr::HasInstance() ? UIMgr::Instance()->FindUI<UI_Reward>("UI_Reward") : nullptr;
    engine::Button* target = box ? box->NextTap() : nullptr;
    if (!target) return false;
    input.clickAt(engine::InputInjector::screenPointOf(target->gameObject()));
    return true;
}
