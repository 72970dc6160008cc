#include "features/challenge/UI_ChallengeMode.h"

#include "core/TimerManager.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(UI_ChallengeMode)

// The in-use highlight belongs to the challenge row's widgets, which show nothing yet.
void UI_ChallengeMode::SetCurrentUseEquip(int) {}

void UI_ChallengeMode::showResult(bool win) {
    engine::Log::info(std::string("iswin  ") + (win ? "True" : "False"));
    TimerManager::Instance()->ApplyTimer(
        1.5f, [win] { UIMgr::Instance()->OpenUI<UIBase>(win ? "UI_ChallengeWin" : "UI_ChallengeLose"); }, true);
}
