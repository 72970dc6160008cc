#include "screens/rewards/UI_Reward.h"

#include "core/GameManager.h"
#include "core/config/AwardConfig.h"
#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(UI_Reward)

// The box's draw and its pictures come with the reward screens; until then the box is taken at once.
void UI_Reward::ShowReward(const std::shared_ptr<AwardConfig>& award, std::function<void()> onClose) {
    if (award && GameManager::HasInstance()) GameManager::Instance()->Save();
    if (onClose) onClose();
    Close();
}

void UI_Reward::Close() {
    UIMgr::Instance()->CloseUI(Identity.empty() ? "UI_Reward" : Identity);
    if (GameManager::HasInstance()) GameManager::Instance()->ResumeBattle();
    engine::Time::setTimeScale(1);
}
