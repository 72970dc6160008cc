// The reward box of a won boss level: shows an award's contents and, once the player has taken them,
// runs the completion and closes.
#pragma once

#include <functional>
#include <memory>

#include "core/config/RewardData.h"
#include "core/ui/UIBase.h"

class AwardConfig;

class UI_Reward : public UIBase {
public:
    // The record lives with the lottery that draws it, so the configuration needs no screen.
    using RewardData = ::RewardData;
    FIELDS_NONE(UIBase)

    // Runs the box of `award` on the opened panel; `onClose` runs once the rewards are taken (after
    // the save, just before the panel closes), or at once without an award.
    void ShowReward(const std::shared_ptr<AwardConfig>& award, std::function<void()> onClose);
    // Closes the panel: the fight resumes at normal speed.
    void Close();
};
