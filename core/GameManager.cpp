/*
 * Carries the player's progress from start-up to save: it loads the configuration and two save
 * records, opens the first screen, moves the player along the stage ladder, starts battles and
 * queues the records for writing. At start-up the configuration comes first, then the game mode,
 * then the load, because loading and saving do nothing in the demo mode. A failed start sets a
 * flag that the start and per-frame steps test before anything else. In each frame the advert flag
 * and the screen on top decide whether the battle is held or resumed.
 */
#include "core/GameManager.h"

#include <cmath>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fsm/states/IdleState.h"
#include "core/DayRewardManager.h"
#include "core/GDTAD.h"
#include "core/TimerManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/config/SceneLevelData.h"
#include "core/fx/SoundMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/save/SaveDataMgr.h"
#include "core/ui/DebugConsole.h"
#include "core/ui/MainScreen.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "features/challenge/UI_ChallengeMode.h"
#include "screens/board/UI_Equipement.h"
#include "screens/main/UI_Main.h"
#include "screens/main/UI_OP.h"

REGISTER_COMPONENT(GameManager)

namespace {

// May be null, so callers test the result before reading a setting.
std::shared_ptr<GameConfig> config() {
    return GameConfigMgr::Instance()->gameConfig();
}

const char* trueFalse(bool v) {
    return v ? "True" : "False";
}

}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// ---------------------------------------------------------------------------------------------
// Start-up

void GameManager::onCreate() {
    MonoSinglton::onCreate();
    // Making the configuration manager loads the whole configuration. Without it, or without a whole
    // stage, buy or star table, the game cannot run: it ends with the reason, before any new-game
    // record or cut-down value could be written over the saved progress.
    const GameConfigMgr* configs = GameConfigMgr::Instance();
    if (const std::string lack = configs->IncompleteForSaves(); !lack.empty()) {
        if (configs->IsLoaded()) engine::Log::error(lack);  // a load that failed was logged as it threw
        startFailed_ = true;
        world().failStart(lack);
        return;
    }
    const auto gameConfig = config();
    if (gameConfig && gameConfig->isOpenDebugConsole)
        DebugConsole::StartDebugConsole(gameConfig->onlyShowError);

    engine::Screen::setSleepTimeout(engine::SleepTimeout::NeverSleep);
    engine::Application::setTargetFrameRate(60);
    engine::Log::info("init target frame rate = " + std::to_string(engine::Application::targetFrameRate()));

    world().keepAcrossScenes(gameObject());

    // The demo mode leaves before Load and before the daily reset manager is made, so it runs on
    // records built in memory.
    if (gameConfig && gameConfig->ShowMode) {
        SetGameMode(GameMode::ShowMode);
        Test();
        return;
    }
    SetGameMode(GameMode::SceneLevelMode);
    Load();
    // Load can itself end the start, when a save cannot be opened; there is then no player record
    // for a daily reset to work on.
    if (startFailed_) return;
    DayRewardManager::Instance();
}

void GameManager::onStart() {
    if (startFailed_) return;
    // Only a loaded record whose opLoaded is still 0 leads to UI_OP; without a record the main
    // screen opens.
    if (!playerSaveData || playerSaveData->opLoaded != 0)
        UIMgr::Instance()->OpenUI<UI_Main>("UI_Main");
    else
        UIMgr::Instance()->OpenUI<UI_OP>("UI_OP");
}

void GameManager::Test() {
    playerSaveData = std::static_pointer_cast<PlayerSaveData>(PlayerSaveData().GetDefault());
    for (const char* tile : {"A,1", "B,1", "C,1"}) AddPlayerSkill(tile);
    // One below the merge minimum: a minMergeLv of 5 gives 4 here.
    if (const auto gameConfig = config()) playerSaveData->maxSkillLevel = gameConfig->minMergeLv - 1;
    // A throw-away addition record, so that what reads it (the main screen's start) finds one; the demo
    // mode never saves it.
    additionSaveData = std::static_pointer_cast<AdditionSaveData>(AdditionSaveData().GetDefault());
}

// ---------------------------------------------------------------------------------------------
// Per-frame step and application events

void GameManager::onUpdate() {
    if (startFailed_) return;
    CheckOpenOffline();
    // The pause is repeated in each frame while an advert shows, so a battle that something else
    // resumed is held again.
    if (GDTAD::playing())
        PauseBattle();
    else
        CheckResumeBattle();
    CheckIsHaveEnemyDieEffect();
    CheckRandomMoney();
    CheckRandomLvUp();
    if (SaveDataMgr::HasInstance()) SaveDataMgr::Instance()->ReportWriteProblems();
}

void GameManager::onApplicationPause(bool paused) {
    if (paused) {
        // The stamp comes before Save, so that the record being written carries it.
        StampOfflineTime();
        Save();
        // A paused game may be ended without another word (a phone's background app, a minimised
        // window at logout), so the pause waits until the save is on the disk, as a quit does.
        if (SaveDataMgr::HasInstance()) SaveDataMgr::Instance()->WaitForWrites();
        return;
    }
    // On return the offline money is checked half a second later. The callback holds a Ref and
    // tests it, since the manager may be gone by the time the timer fires.
    const engine::Ref<GameManager> self(this);
    TimerManager::Instance()->ApplyTimer(
        0.5f,
        [self] {
            if (GameManager* game = self.get()) game->CheckOfflineMoney();
        },
        true);
}

void GameManager::onApplicationQuit() {
    StampOfflineTime();
    Save();
}

// ---------------------------------------------------------------------------------------------
// Game mode and battles

void GameManager::SetGameMode(GameMode mode) {
    engine::Log::info("Set Game Mode = " + std::string(engine::enumName(mode)));
    gameMode_ = mode;
}

// Null when no player record is loaded; the caller must also expect null for a stage the table
// lacks.
std::shared_ptr<SceneLevelData> GameManager::GetCurrentSceneLevel() const {
    if (!playerSaveData) return nullptr;
    return GameConfigMgr::Instance()->FindSecenLevelData(playerSaveData->currentSceneLevel);
}

bool GameManager::TopIsBattleScreen() const {
    const UIBase* top = UIMgr::Instance()->TopUI.get();
    return top && (top->is<UI_Main>() || top->is<UI_ChallengeMode>());
}

void GameManager::PauseBattle() {
    BattleManager::Instance()->PauseBattle();
}

// A request made under any other screen is dropped, not remembered. CheckResumeBattle makes it
// again from the per-frame step, so the battle goes on once a battle screen is back on top and no
// advert is playing.
void GameManager::ResumeBattle() {
    BattleManager* battle = BattleManager::Instance();
    if (!battle->isPauseBattle()) return;
    if (TopIsBattleScreen()) battle->ResumeBattle();
}

void GameManager::CheckResumeBattle() {
    if (TopIsBattleScreen()) ResumeBattle();
}

// Refuses to start over a running battle, group or single. A caller that means to replace one must
// end it first, as the challenge and stage paths do with EndBattleAndClearAllEnemy.
void GameManager::BeginBattle(const std::string& spawnIdentity) {
    BattleManager* battle = BattleManager::Instance();
    if (battle->isUnderGroupBattle() || battle->isUnderSingleBattle()) {
        engine::Log::error(std::string("isUnderGroup = ") + trueFalse(battle->isUnderGroupBattle()) +
                           ",isUnderSingle = " + trueFalse(battle->isUnderSingleBattle()));
        return;
    }
    battle->BeginBattle(spawnIdentity);
}

// Switching to the demo mode also turns off Load and Save for as long as the mode lasts.
void GameManager::BeginShowBattle() {
    gameMode_ = GameMode::ShowMode;
    BeginBattle("TestSpawnData");
}

void GameManager::BeginChallengeBattle(const std::string& spawnIdentity) {
    if (gameMode_ != GameMode::ChallengeMode) {
        engine::Log::error("Can't begin Challenge Battle Cause GameMode is Not ChallengeMode!");
        return;
    }
    // The old battle has to end first, or BeginBattle would refuse the new one. The hero is then
    // put back to idle, and a pause left from before is lifted, before the new enemies are asked
    // for.
    BattleManager::Instance()->EndBattleAndClearAllEnemy();
    if (CControler* hero = BattleManager::Instance()->playerCtl.get()) hero->SwitchState<IdleState>();
    ResumeBattle();
    BeginBattle(spawnIdentity);
}

void GameManager::BeginSceneLevelBattle() {
    if (gameMode_ != GameMode::SceneLevelMode) {
        engine::Log::info("Can't begin Scene Level Battle Cause GameMode is Not SceneLevelMode!");
        return;
    }
    const auto level = GetCurrentSceneLevel();
    if (!level) {
        engine::Log::error("No stage level " +
                           std::to_string(playerSaveData ? playerSaveData->currentSceneLevel : 0) +
                           " in the stage table; no battle begins");
        return;
    }
    if (const auto gameConfig = config()) {
        const BGMState wanted = level->isBossLevel ? BGMState::Boss : BGMState::Normal;
        // The music is started only when the kind of stage changes: going from one normal stage to
        // another leaves the tune playing, while reaching a boss stage switches it once.
        if (bgmState != wanted) {
            SoundMgr::Instance()->PlayBGM(
                level->isBossLevel ? gameConfig->BossLevelBgm : gameConfig->NormalLevelBgm, 1, true);
            bgmState = wanted;
        }
    }
    // Taken now and held by value, so the battle belongs to the stage read above even if the
    // current stage changes before the callback runs.
    const std::string spawn = level->levelSpawnData ? level->levelSpawnData->Identity : std::string();
    const engine::Ref<GameManager> self(this);
    auto begin = [self, spawn] {
        GameManager* game = self.get();
        // The level fade may run this later, when the manager is gone or the mode has changed, so
        // both are tested again.
        if (!game || game->gameMode_ != GameMode::SceneLevelMode) return;
        BattleManager::Instance()->EndBattleAndClearAllEnemy();
        game->BeginBattle(spawn);
    };
    if (UI_Main* main = findMainScreen<UI_Main>())
        main->ShowLevelFade(level->LevelID, begin);
    else
        begin();
}

// ---------------------------------------------------------------------------------------------
// Stage ladder

void GameManager::NextSceneLevel() {
    if (!playerSaveData) return;
    PlayerSaveData& player = *playerSaveData;
    if (player.currentSceneLevel >= GameConfigMgr::Instance()->MaxSceneLevel()) return;
    const int next = player.currentSceneLevel + 1;
    const auto nextLevel = GameConfigMgr::Instance()->FindSecenLevelData(next);
    // The climb stops below a boss stage recorded as failed: with the player on 9, a boss at 10
    // and failedBossLevel 10, next is 10 and the player stays on 9.
    if (nextLevel && nextLevel->isBossLevel && player.failedBossLevel == next) return;
    player.currentSceneLevel = next;
    // This mark only rises. Stepping back from 9 to 8 and up again leaves it at 9, so what opens
    // with it stays open.
    player.maxPassedSceneLevel = std::max(player.maxPassedSceneLevel, player.currentSceneLevel);
    UI_Main* main = UIMgr::Instance()->OpenUI<UI_Main>("UI_Main");
    // The new stage is already recorded at this point; without a main screen only the refresh of
    // its parts is left out.
    if (!main) return;
    if (UI_LevelBar* bar = main->uiLevelBar.get()) bar->LeftScroll();
    main->RefreshButtonUnlock();
    // The row's slots open with the level reached, the last of them at 17.
    if (player.maxPassedSceneLevel <= 17 && main->ui_Equipement) main->ui_Equipement->RefreshEquipSlotCount();
}

void GameManager::LastSceneLevel() {
    if (!playerSaveData) return;
    PlayerSaveData& player = *playerSaveData;
    if (player.currentSceneLevel < 2) return;
    const auto below = GameConfigMgr::Instance()->FindSecenLevelData(player.currentSceneLevel - 1);
    // A step down may not land on a boss stage: with a boss at 10, a player on 11 stays there. The
    // highest stage reached is not touched by going down.
    if (below && below->isBossLevel) return;
    player.currentSceneLevel -= 1;
    if (UI_Main* main = UIMgr::Instance()->OpenUI<UI_Main>("UI_Main"))
        if (UI_LevelBar* bar = main->uiLevelBar.get()) bar->RightScoll();
}

// Slots by the highest stage reached: one below 3, two for 3 to 6, three for 7 to 11, four for 12
// to 16, five from 17. Without a record the level counts as 1. NextSceneLevel refreshes the row
// only up to 17, so a threshold added above that needs its limit raised too.
int GameManager::GetEquipmentSlotCount() const {
    const int level = playerSaveData ? playerSaveData->maxPassedSceneLevel : 1;
    engine::Log::info("max level = " + std::to_string(level));
    if (level < 3) return 1;
    if (level < 7) return 2;
    if (level < 12) return 3;
    if (level <= 16) return 4;
    return 5;
}

// Runs in each frame but leaves the effects alone while the main screen is on top. Otherwise it
// looks for particle systems on the direct children of DieEffect only.
void GameManager::CheckIsHaveEnemyDieEffect() {
    if (mainScreenOnTop<UI_Main>()) return;
    engine::SceneObject* dieEffect = world().find("DieEffect");
    if (!dieEffect) return;
    for (const auto& child : dieEffect->children())
        if (auto* particles = child->getComponent<engine::ParticleSystem>()) particles->stop();
}

// ---------------------------------------------------------------------------------------------
// Saving

void GameManager::Load() {
    if (gameMode_ == GameMode::ShowMode) return;
    // A save the game may not open, or cannot decipher for want of a key, holds progress all the same:
    // the game ends with what to do, before either record is read or a new-game one written.
    for (const std::string& file : {PlayerSaveData().GetFileName(), AdditionSaveData().GetFileName()})
        if (const auto problem = SaveDataMgr::CannotOpen(file)) {
            engine::Log::error(*problem);
            startFailed_ = true;
            world().failStart(*problem);
            return;
        }
    SaveDataMgr* store = SaveDataMgr::Instance();
    playerSaveData = store->LoadPlayerData<PlayerSaveData>();
    playerSaveData->onLoadData();
    onMoneyChanged();
    additionSaveData = store->LoadPlayerData<AdditionSaveData>();
}

void GameManager::Save() {
    // The pause and quit handlers call this even after a failed start; the absent records then
    // stop it here, and the files on disk stay as they were. Both records must be present for
    // either to be queued.
    if (gameMode_ == GameMode::ShowMode || !CanSave_ || !playerSaveData || !additionSaveData) return;
    // The amounts are saved as text, which has to be refreshed before the record is queued, or the
    // file would hold the amounts of an earlier save.
    playerSaveData->saveMoney = engine::formatDoubleGeneral(playerSaveData->GetMoney());
    playerSaveData->saveCoin = engine::formatDoubleGeneral(playerSaveData->GetCoin());
    // Serialised here, written by the store's writer thread.
    SaveDataMgr* store = SaveDataMgr::Instance();
    store->QueuePlayerData(*playerSaveData);
    store->QueuePlayerData(*additionSaveData);
}

void GameManager::SetCanSave(bool canSave) {
    // Progress so far is saved before the flag changes, because Save returns at once when saving
    // is off. Turning saving on again writes nothing by itself.
    if (!canSave) Save();
    CanSave_ = canSave;
}
