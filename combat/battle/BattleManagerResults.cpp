// The end of a battle: the results by game mode, the coin orbs of a death, the defeat, the revive after
// a lost boss fight and the moves from one stage level to the next.
#include <string>

#include "combat/battle/BattleLookups.h"
#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "combat/fsm/states/GetUpState.h"
#include "combat/trace/CombatTrace.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/config/SceneLevelData.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "features/challenge/UI_ChallengeEquipment.h"
#include "features/challenge/UI_ChallengeMode.h"
#include "tutorials/GuideManager.h"

namespace {

using Kind = CombatTrace::Kind;
using battle::gameMode;
using Mode = GameManager::GameMode;

// Where a world point shows on the interface rectangle, in its local units from its centre.
engine::Vec2 interfacePoint(engine::Vec3 world, const engine::RectTransform* area) {
    const engine::Camera* camera = engine::Camera::main();
    // The fallback is the centre of the interface. The size test also keeps the divisions below
    // from dividing by zero.
    if (!camera || !area || engine::Screen::width() <= 0 || engine::Screen::height() <= 0) return {0, 0};
    const engine::Vec3 screen = camera->worldToScreenPoint(world);
    // Screen pixels are scaled to interface units, then measured from the centre. On a 1920 wide
    // screen with a 1280 wide area, pixel x 1440 gives (1440 - 960) * 2/3 = 320.
    const float sx = area->width() / static_cast<float>(engine::Screen::width());
    const float sy = area->height() / static_cast<float>(engine::Screen::height());
    return {(screen.x - static_cast<float>(engine::Screen::width()) * 0.5f) * sx,
            (screen.y - static_cast<float>(engine::Screen::height()) * 0.5f) * sy};
}

}  // namespace

// Results ------------------------------------------------------------------------------------------

void BattleManager::ShowResult(bool win, bool nextLevel) {
    CombatTrace::Add(Kind::Result, "Battle", win ? "win" : "lose", nextLevel ? "next" : "");
    // The conditional picks the counter itself, so exactly one of the two goes up. Every call
    // counts as a finished battle, so call this once per result.
    ++(win ? wins_ : defeats_);
    // The level is looked up for the log line only; it has no influence on what follows.
    if (gameMode() == Mode::SceneLevelMode && GameManager::HasInstance())
        if (const auto level = GameManager::Instance()->GetCurrentSceneLevel())
            engine::Log::info("Level " + std::to_string(level->LevelID) + (win ? " won" : " lost") +
                              (level->isBossLevel ? (win ? ": the boss is beaten" : " to its boss") : ""));
    // Challenge mode ends here even when its panel is not found, so it never reaches the main
    // screen's banner or the level changes below.
    if (gameMode() == Mode::ChallengeMode) {
        if (auto* panel = UIMgr::Instance()->FindUI<UI_ChallengeMode>("UI_ChallengeMode"))
            panel->showResult(win);
        return;
    }
    // A view takes over the follow-up as well as the banner, so the level must not also be changed
    // here. Without one, a win with nextLevel false starts nothing.
    if (BattleView* view = View()) {
        view->ShowResult(win, nextLevel);
        return;
    }
    // Without the main screen the banner's follow-up runs at once.
    if (win && nextLevel)
        ChangeNextLevel();
    else if (!win)
        RebattleLastLevel();
}

void BattleManager::EnemyDieEffect(const engine::SceneObject& enemy, bool isBoss) {
    engine::SceneObject* parent = world().find("DieEffect");
    const auto* ui = world().find("UI");
    // The point is worked out once, so all orbs start from the same place and differ only in their
    // angle.
    const engine::Vec2 at = interfacePoint(enemy.transform().position(),
                                           ui ? ui->getComponent<engine::RectTransform>() : nullptr);
    const int count = isBoss ? 5 : 3;
    for (int i = 0; i < count; ++i) {
        const int side = engine::Random::range(0, 2);
        // Side 1 draws its angle between 45 and 135, the other side between -135 and -45, so the
        // orbs avoid the angles around 0 and 180.
        const int angle = side == 1 ? engine::Random::range(45, 135) : engine::Random::range(-135, -45);
        // The angle is recorded before the orb is made, so the trace holds every draw even when
        // the prefab cannot be created. The count recorded after the loop is likewise the intended
        // 3 or 5.
        CombatTrace::Add(Kind::Random, enemy.name(), "OrbAngle", "2", angle);
        engine::SceneObject* orb =
            engine::Resources::instantiate("Prefabs/Effect/PowerOrbSmallYellow", parent);
        if (!orb) continue;
        orb->transform().setLocalScale({100, 100, 100});
        orb->transform().setLocalPosition({at.x, at.y, 0});
        orb->transform().setLocalEulerAngles({0, 0, static_cast<float>(angle)});
    }
    CombatTrace::Add(Kind::Effect, enemy.name(), "PowerOrbSmallYellow", {}, count);
}

// Defeat, revive, level changes --------------------------------------------------------------------

void BattleManager::SceneBatttleFailed() {
    ShowResult(false, true);
    for (const auto& e : playerEnemyCtls) {
        // Each callback gets its own checked reference, because the list of enemies may have
        // changed by the time the timer fires.
        const engine::Ref<CControler> enemy = e;
        TimerManager::Instance()->ApplyTimer(
            0.5f,
            [enemy] {
                // An enemy destroyed or marked for destruction during the half second is left
                // alone.
                if (CControler* alive = enemy.get(); alive && !alive->isDestroyPending())
                    alive->RunForward(3);
            },
            true);
    }
}

// Resumes the current battle after a revive, where RebattleLastLevel goes through a level change.
// Without a hero nothing is scheduled.
void BattleManager::ContinueCurSceneLevel() {
    CControler* hero = playerCtl.get();
    if (!hero) return;
    if (CStatus* status = hero->Status()) status->Reborn();
    hero->SwitchState<GetUpState>();
    if (BattleView* view = View()) view->ShowBar();
    CombatTrace::Add(Kind::Result, "Battle", "revive");
    Later(BattleRoundDelay + 1, true, [](BattleManager& b) {
        b._isUnderGroupBattle = true;
        // The round number is saved around BeginBattleRound and put back before JudgeBattle, so a
        // revive does not use up a round: at round 7 the judging still sees 7.
        const int rounds = b.curBattleRoundCount_;
        b.BeginBattleRound(false);
        b.curBattleRoundCount_ = rounds;
        b.JudgeBattle();
    });
}

void BattleManager::RebattleLastLevel() {
    // A missing hero skips only the revive; the level change below is still scheduled.
    if (CControler* hero = playerCtl.get()) {
        if (CStatus* status = hero->Status()) status->Reborn();
        hero->SwitchState<GetUpState>();
    }
    Later(2, false, [](BattleManager&) {
        if (!GameManager::HasInstance()) return;
        GameManager* game = GameManager::Instance();
        // The level is changed before the battle begins, so that the battle starts on the newly
        // chosen level, and the save comes last.
        game->LastSceneLevel();
        game->BeginSceneLevelBattle();
        game->Save();
    });
}

void BattleManager::ChangeNextLevel() {
    Later(0.2f, false, [](BattleManager& b) {
        // The old battle is reset before the level moves on, and this happens even when there is
        // no GameManager to advance it.
        b.ResetBattle();
        if (!GameManager::HasInstance()) return;
        GameManager* game = GameManager::Instance();
        game->NextSceneLevel();
        // Saving comes before the guide check, so the new level is stored even when the guide
        // holds back the battle.
        game->Save();
        const auto config = GameConfigMgr::Instance()->gameConfig();
        // The guide is asked only when the config switches it on; if it answers true, no battle is
        // started from here.
        if (config && config->isOpenGuide && GuideManager::Instance()->CheckGuideState()) return;
        game->BeginSceneLevelBattle();
    });
}

void BattleManager::SetImmChallengeBoss() {
    // Outside a group battle the level changes through ChangeNextLevel at once. During one, only
    // the flag is raised and the running fight is not interrupted.
    if (!_isUnderGroupBattle)
        ChangeNextLevel();
    else
        _ImmChallengeBoss = true;
}

void BattleManager::ChangeChallengeSkill() {
    CControler* hero = playerCtl.get();
    if (!hero) return;
    const auto* panel = UIMgr::Instance()->FindUI<UI_ChallengeMode>("UI_ChallengeMode");
    const UI_ChallengeEquipment* row = panel ? panel->ui_Equipement.get() : nullptr;
    // Without the panel or its row the hero gets an empty map, so groups from an earlier choice do
    // not linger. The status refresh follows so that it works with the new groups.
    hero->playerEquipGroup = row ? row->GetEquipGroup() : std::map<int, EquipGroup>{};
    hero->DoRefreshStatusPower();
}
