/*
 * Draws one map entry and turns a tap into a map choice. SetupMap keeps only a pointer to the map,
 * which must therefore outlive its use here. The drawing and the tap handler each read the level
 * reached afresh, so a tap follows the current progress even if the lock was drawn earlier.
 */
#include "features/challenge/ChalllengeMapItem.h"

#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "core/ui/PanelControls.h"
#include "core/ui/UIMgr.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "features/challenge/ChallengeData.h"
#include "features/challenge/UI_ChallengeManager.h"
#include "screens/popups/UI_Tips.h"

REGISTER_COMPONENT(ChalllengeMapItem)

void ChalllengeMapItem::SetupMap(const ChallengeData& map) {
    _challenge = &map;
    CheckMap();
    setText(MapName, map.mapName);
    if (engine::Image* icon = Icon.get())
        icon->setSprite(map.mapIcon.empty() ? nullptr : engine::Resources::load<engine::Sprite>(map.mapIcon));
    if (engine::Button* button = MapButton.get()) {
        // The item may be set up again for another map; dropping the earlier listener keeps one
        // tap from running the handler twice.
        button->onClick.removeListener(mapListener_);
        mapListener_ = UIBase::ListenClick(button, this, &ChalllengeMapItem::OnMapButton);
    }
}

void ChalllengeMapItem::CheckMap() {
    if (!_challenge) return;
    const bool open = UI_ChallengeManager::LevelReached() >= _challenge->unlockLevel;
    // Progress equal to kStages does not yet count as complete; it has to go past it.
    setShown(gameObject().find("Complete"),
             UI_ChallengeManager::Progress(_challenge->mapIndex) > UI_ChallengeManager::kStages);
    setShown(LockObject, !open);
    if (engine::Image* icon = Icon.get()) icon->setColor({1, 1, 1, open ? 1.0f : 0.7f});
}

void ChalllengeMapItem::setSelect(bool selected) {
    setShown(Select, selected);
}

void ChalllengeMapItem::OnMapButton() {
    if (!_challenge) return;
    // The level is tested before the map order, so a locked map gives the level message. With an
    // unlockLevel of 11 the message names stage 10, the one to pass in order to reach 11.
    if (UI_ChallengeManager::LevelReached() < _challenge->unlockLevel) {
        UI_Tips::ShowTips(
            TextFormat::Format(ExtensionLan::Lan("通关第{0}关解锁"), _challenge->unlockLevel - 1), 0, 1.5f,
            false);
        return;
    }
    if (!UI_ChallengeManager::CanChoose(_challenge->mapIndex)) {
        UI_Tips::ShowTips("请先通关前边关卡", 0, 1.5f, false);
        return;
    }
    if (auto* panel = UIMgr::Instance()->FindUI<UI_ChallengeManager>("UI_ChallengeManager"))
        panel->ChooseMap(_challenge->mapIndex);
}
