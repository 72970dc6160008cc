// A player's finger following a tutorial's: the tap or the drag that the open tutorial shows.
#pragma once

#include <functional>

#include "combat/battle/BattleManager.h"
#include "core/ui/UIMgr.h"
#include "engine/ui/InputInjector.h"
#include "screens/main/UI_Main.h"
#include "support/Harness.h"
#include "support/RewardBoxTaps.h"
#include "tutorials/guides/GuidePanel.h"

// The open tutorial on top, or none.
inline GuidePanel* openGuide() {
    return UIMgr::HasInstance() ? dynamic_cast<GuidePanel*>(UIMgr::Instance()->TopUI.get()) : nullptr;
}

// One gesture where the tutorial on top waits for one (a reward box it opened is tapped through); false
// when it only points or waits.
inline bool followGuide(engine::InputInjector& input) {
    if (tapRewardBox(input)) return true;
    GuidePanel* guide = openGuide();
    if (!guide) return false;
    if (guide->dragFrom() && guide->dragTo()) {
        input.dragBetween(engine::InputInjector::screenPointOf(*guide->dragFrom()),
                          engine::InputInjector::screenPointOf(*guide->dragTo()), 8);
        return true;
    }
    if (engine::SceneObject* target = guide->tapTarget()) {
        input.clickAt(engine::InputInjector::screenPointOf(*target));
        return true;
    }
    return false;
}

// After a boot: the player follows the tutorials' finger until the condition holds (or the frames run out).
template <class Host>
bool followGuidesUntil(Host& host, engine::InputInjector& input, const std::function<bool()>& until,
                       int maxFrames = 60 * 120) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (until()) return true;
        if (frame % 6 == 5 && followGuide(input)) continue;
        host.runFrames(1);
    }
    return until();
}

// Boots a new game and follows its first tutorial's finger until the stage battle is under way over the
// main screen.
inline bool bootIntoFirstFight(GameHarness& harness, int maxFrames = 1500) {
    const auto fighting = [] {
        return UIMgr::HasInstance() && dynamic_cast<UI_Main*>(UIMgr::Instance()->TopUI.get()) &&
               BattleManager::Instance()->isUnderGroupBattle();
    };
    if (!harness.boot([&fighting] { return openGuide() || fighting(); }, maxFrames)) return false;
    engine::InputInjector input(harness.host());
    return followGuidesUntil(harness.host(), input, fighting, maxFrames);
}
