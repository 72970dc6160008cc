/*
 * Maps a stage level or a challenge map to one entry of Backgrounds and swaps the active scenery.
 * Both choices pass CanChoose before they compute an index, since an empty list or a zero level
 * count would make them divide by zero. Both end in Show, the one place here that changes
 * curBackground. At the start the level comes from the player's record.
 */
#include "combat/camera/BackgroundManager.h"

#include <string>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "core/GameManager.h"
#include "core/save/PlayerSaveData.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(BackgroundManager)

void BackgroundManager::onStart() {
    SetNormalBg();
}

void BackgroundManager::SetNormalBg() {
    const GameManager::PlayerSaveData* record =
        GameManager::HasInstance() ? GameManager::Instance()->GetPlayerData() : nullptr;
    if (!record) {
        engine::Log::warning("No player record: the scenery stays as it is");
        return;
    }
    CheckNomalChangeBg(record->currentSceneLevel);
}

void BackgroundManager::CheckNomalChangeBg(int level) {
    engine::Log::info("Check Change Normal Bg at = " + std::to_string(level));
    if (!CanChoose(true)) return;
    // With three sceneries and 50 levels each, level 50 gives 49 / 50 = 0, level 51 gives 1, and
    // level 151 gives 3 % 3 = 0, the first again.
    Show(((level - 1) / ChangeLevelCount) % static_cast<int>(Backgrounds.size()), false);
}

void BackgroundManager::CheckChangeChallengeBg(int mapIndex) {
    engine::Log::info("Check Change Chanllenge Bg at = " + std::to_string(mapIndex));
    if (!CanChoose(false)) return;
    // Maps count from 0, so no 1 is subtracted: with three sceneries map 4 shows entry 1.
    Show(mapIndex % static_cast<int>(Backgrounds.size()), true);
}

bool BackgroundManager::CanChoose(bool byLevel) {
    std::string problem;
    if (Backgrounds.empty())
        problem = "BackgroundManager has no scenery";
    else if (byLevel && ChangeLevelCount <= 0)
        problem = "The scenery changes every " + std::to_string(ChangeLevelCount) + " levels";
    if (problem.empty()) return true;
    if (!reportedFault_) engine::Log::error(problem + ": it stays as it is");
    reportedFault_ = true;
    return false;
}

void BackgroundManager::HideAllBackgroud() {
    for (const auto& scenery : Backgrounds)
        if (engine::SceneObject* s = scenery.get()) s->setActive(false);
}

void BackgroundManager::Show(int index, bool challenge) {
    // An unchanged index returns early, so the scenery is not moved to the hero again between
    // levels that share it.
    if (index == curBackground) return;
    // A negative level or map gives a negative index; an entry may have been left empty.
    if (index < 0 || !Backgrounds[static_cast<size_t>(index)]) {
        engine::Log::error("No scenery at " + std::to_string(index) + ": it stays as it is");
        return;
    }
    // Hiding waits until the index has been checked, so a bad choice leaves the present scenery
    // visible.
    HideAllBackgroud();
    curBackground = index;
    engine::SceneObject& scenery = *Backgrounds[static_cast<size_t>(index)];
    const CControler* hero =
        BattleManager::HasInstance() ? BattleManager::Instance()->playerCtl.get() : nullptr;
    if (hero) {
        engine::Transform& t = scenery.transform();
        // A challenge scenery is placed in local coordinates with x and y reset to 0; a normal one
        // keeps its world x and y and takes only the hero's z.
        if (challenge) {
            t.setLocalPosition({0, 0, hero->transform().localPosition().z});
        } else {
            const engine::Vec3 p = t.position();
            t.setPosition({p.x, p.y, hero->transform().position().z});
        }
    }
    scenery.setActive(true);
}
