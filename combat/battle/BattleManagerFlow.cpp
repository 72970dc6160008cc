// The battle flow: the start of a battle on a spawn list, the spawning of its enemies, and the deaths
// with their rewards.
#include <cmath>
#include <string>

#include "combat/battle/BattleLookups.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/SpawnManager.h"
#include "combat/buffs/BuffHelper.h"
#include "combat/buffs/CBuffer.h"
#include "combat/camera/BackgroundManager.h"
#include "combat/fighter/CAcupoint.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CEquipment.h"
#include "combat/fighter/CStatus.h"
#include "combat/trace/CombatTrace.h"
#include "core/GameManager.h"
#include "core/Utils.h"
#include "core/config/GameConfigMgr.h"
#include "core/config/SceneLevelData.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/Random.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "features/challenge/UI_ChallengeMode.h"
#include "screens/rewards/UI_Reward.h"

namespace {

using Kind = CombatTrace::Kind;
using battle::gameMode;
using Mode = GameManager::GameMode;

// Null without a game manager, so callers must test the level before using it.
std::shared_ptr<SceneLevelData> currentLevel() {
    return GameManager::HasInstance() ? GameManager::Instance()->GetCurrentSceneLevel() : nullptr;
}

bool showMode() {
    const auto config = GameConfigMgr::Instance()->gameConfig();
    return config && config->ShowMode;
}

}  // namespace

// Battle start -------------------------------------------------------------------------------------

void BattleManager::BeginBattle(const std::string& spawnDataUid) {
    // Clears away the previous battle, so it has to come before the new spawn list and flags are
    // set.
    ResetBattle();
    currentSpawnData_ = spawnDataUid;
    SpawnManager::Instance()->LoadSpawnData(spawnDataUid);
    // Must be set before RealBeginBattle: a boss may be spawned there at once, and
    // GenerateNewEnemy refuses outside a battle.
    _isUnderGroupBattle = true;
    BattleView* view = View();
    if (CControler* hero = playerCtl.get()) {
        // The skills come from the challenge mode's own choice, else from the view's equipment
        // row. Without a view, or when it has no groups to give, the hero keeps the ones he has.
        if (gameMode() == Mode::ChallengeMode)
            ChangeChallengeSkill();
        else if (auto groups = view ? view->EquipRowGroups() : std::nullopt)
            hero->playerEquipGroup = std::move(*groups);
        hero->ResetRoundSkill();
        hero->ClearAllBuff();
        hero->InitPlayerStatus({});
        if (CStatus* status = hero->Status()) status->Reborn();
    }
    if (view) {
        view->ShowBar();
        view->ClearEnemyBuffArea();
    }
    CombatTrace::Add(Kind::Result, "Battle", "begin", spawnDataUid);
    RealBeginBattle();
}

void BattleManager::RealBeginBattle() {
    // curJudgeBattle() dereferences this pointer without a test, so it must be there before the
    // first attack.
    if (!curJudgeBattle_) curJudgeBattle_ = std::make_unique<BattleJudgeData>();
    nextAttackFlag_ = 0;
    ctlAtkCharacter = 1;
    SpawnManager* spawn = SpawnManager::Instance();
    // Spawns nothing itself. It arms CheckSpawnSnotlings, which then brings the enemies one at a
    // time.
    auto startSpawning = [this, spawn] {
        isCheckSpawnSnotlings = true;
        NeedSpwanSnotlingsCount = spawn->SnotlingsCount();
    };
    switch (gameMode()) {
        case Mode::ShowMode:
            startSpawning();
            break;
        case Mode::SceneLevelMode: {
            const auto level = currentLevel();
            engine::Log::info("当前关卡 = " + std::to_string(level ? level->LevelID : 0));
            if (level && level->isBossLevel) {
                // Allows one revive offer for this boss fight; OnBattleEnd takes it back when it
                // makes the offer.
                canReborn_ = true;
                SpawnBoss();
            } else {
                canReborn_ = false;
                spwanSnotlingsCounter = 0;
                startSpawning();
            }
            break;
        }
        case Mode::ChallengeMode:
            // A list of bosses alone starts with the first boss at once. Any other list starts
            // with its snotlings, and in a mixed one the boss follows from AfterEnemyDeath.
            if (spawn->OnlyContainBoss()) {
                SpawnBossNext();
            } else {
                spwanSnotlingsCounter = 0;
                startSpawning();
            }
            engine::Log::info("real begin challenge battle ");
            break;
    }
}

// Spawning -----------------------------------------------------------------------------------------

void BattleManager::CheckSpawnSnotlings() {
    if (!isCheckSpawnSnotlings) return;
    const double now = engine::Time::realtimeSinceStartup();
    // The spawn time is kept from one battle to the next, so the first enemy of a new battle also
    // waits out the interval since the last spawn.
    if (now - _lastSpawnTime < SpawnManager::Instance()->SpawnHeap()) return;
    // Dead enemies have left this list, so it counts those still in the fight: with a limit of 2,
    // a third comes only after one of the two has died.
    if (!(static_cast<float>(playerEnemyCtls.size()) < EnemyMaxCountInScreen)) return;
    // Counts attempts, so a spawn that failed is not repeated. With 3 needed, three passes spawn
    // and the fourth switches the check off.
    if (spwanSnotlingsCounter < NeedSpwanSnotlingsCount) {
        SpawnSnotlings();
        ++spwanSnotlingsCounter;
        _lastSpawnTime = now;
    } else {
        isCheckSpawnSnotlings = false;
        spwanSnotlingsCounter = 0;
    }
}

void BattleManager::SpawnSnotlings() {
    // Snotlings and bosses take the same path: which enemy appears depends on the uid the spawn
    // manager gives, not on the method called.
    if (_isUnderGroupBattle) SpawnBoss();
}

void BattleManager::SpawnBossNext() {
    if (_isUnderGroupBattle) SpawnBoss();
}

void BattleManager::SpawnBoss() {
    const std::string uid = SpawnManager::Instance()->GetCurrentEnemyUID();
    const auto data = GameConfigMgr::Instance()->FindEnemyDataByUid(uid);
    // An unknown uid is logged and leaves the wave as it was.
    if (!data) {
        engine::Log::error("No enemy \"" + uid + "\" for the spawn list " + currentSpawnData_);
        return;
    }
    // Only an enemy that was really created joins the list from which SwitchEnemy picks the hero's
    // targets.
    if (CControler* enemy = GenerateNewEnemy(*data)) playerEnemyCtls.emplace_back(enemy);
}

CControler* BattleManager::GenerateNewEnemy(const EnemyData& enemyData) {
    if (!_isUnderGroupBattle) return nullptr;
    // Checked before anything is instantiated, so there is nothing to remove on this way out.
    if (enemyData.EnemyModel.empty()) {
        engine::Log::error("不能创建没有模型的敌人，uid = " + enemyData.Identity);
        return nullptr;
    }
    using Toward = CControler::Toward;
    // A boss keeps this side; only other enemies have theirs alternated or drawn below.
    Toward toward = Toward::Left;
    if (enemyData.enemyType != EnemyData::EnemyType::Boss) {
        if (showMode()) {
            // In show mode the sides alternate: after Left comes Right, then Left again.
            // lastToward starts as Left, so the first enemy faces Right.
            toward = lastToward == static_cast<int>(Toward::Left) ? Toward::Right : Toward::Left;
            lastToward = static_cast<int>(toward);
        } else {
            const int draw = engine::Random::range(0, 2);
            CombatTrace::Add(Kind::Random, enemyData.Identity, "Toward", "2", draw);
            toward = draw == 0 ? Toward::Right : Toward::Left;
        }
    }
    engine::SceneObject* object = engine::Resources::instantiate(enemyTemp, world().find("GameScene"));
    CControler* enemy = object ? object->getComponent<CControler>() : nullptr;
    if (!enemy) {
        engine::Log::error("No enemy fighter template at " + enemyTemp);
        // A template without a fighter component must not stay behind in the scene.
        if (object) world().destroy(object);
        return nullptr;
    }
    object->setActive(true);
    // Has to come before the gear, which is hung on a bone of the loaded model.
    enemy->LoadModel(enemyData.EnemyModel);
    // Gear is optional: if the model, the bone or the gear's template is missing, the enemy still
    // spawns, only without it. The offset is relative to the bone.
    if (!enemyData.gearData.gearObj.empty())
        if (engine::SceneObject* model = enemy->CharModel.get())
            if (engine::SceneObject* bone = model->findDeep(enemyData.gearData.gearFollowBone))
                if (engine::SceneObject* gear =
                        engine::Resources::instantiate(enemyData.gearData.gearObj, bone))
                    gear->transform().setLocalPosition(enemyData.gearData.localPositionOffset);
    object->setName(enemyData.Identity);
    // Set before the position is worked out, because that uses the enemy's forward direction.
    enemy->SetToward(toward);

    SpawnManager* spawn = SpawnManager::Instance();
    // Without a hero the enemy is placed around the origin at ground height.
    engine::Vec3 at{0, CControler::kGroundHeight, 0};
    if (CControler* hero = playerCtl.get()) at = hero->transform().position();
    // The enemy starts behind its own forward direction, so that running forward takes it to the
    // hero. With a maximum of 10 and a minimum of 4 it starts 10 away and is sent 6 forward, which
    // leaves it 4 from where the hero stood.
    object->transform().setPosition(at - enemy->CForward() * spawn->MaxSpawnDistance());
    InitEnemyData(*enemy, enemyData);
    CombatTrace::Add(Kind::Spawn, enemyData.Identity, engine::enumName(toward),
                     enemyData.enemyType == EnemyData::EnemyType::Boss ? "boss" : "",
                     enemy->Status() ? enemy->Status()->totalHealth() : 0);
    enemy->RunForwardDistance(spawn->MaxSpawnDistance() - spawn->MinSpawnDistance());
    return enemy;
}

void BattleManager::InitEnemyData(CControler& enemy, const EnemyData& enemyData) {
    const bool boss = enemyData.enemyType == EnemyData::EnemyType::Boss;
    // The kind set here decides later whether the duel opens with a banner and which branch
    // AfterEnemyDeath takes.
    enemy.SetCType(boss ? CControler::CType::Boss : CControler::CType::Snotlings);
    // Stays 0 when the challenge panel or the level is missing, and the enemy then keeps its
    // configured values.
    double power = 0;
    if (gameMode() == Mode::ChallengeMode) {
        if (const UI_ChallengeMode* panel = UIMgr::Instance()->FindUI<UI_ChallengeMode>("UI_ChallengeMode"))
            power = panel->attackPower;
    } else if (const auto level = currentLevel()) {
        power = level->sceneLevelMulti;
    }
    // Each step of power multiplies attack and health by 1.5: power 0 gives 1, power 2 gives 2.25,
    // so an attack of 100 becomes 225.
    const double factor = std::pow(1.5, power);
    if (CStatus* status = enemy.Status()) {
        status->BaseAttack = factor * enemyData.Attack;
        status->BaseHealth = factor * enemyData.Health;
    }
    enemy.InitEnemyStatus(enemyData.enemySkillList);
    // An enemy created during a pause has missed the call that stopped the others, so it is paused
    // here.
    if (_isPauseBattle) enemy.Pause();
}

void BattleManager::RemovePlayerEnemy(CControler* curEnemy) {
    // Also sweeps out references whose fighter no longer exists.
    std::erase_if(playerEnemyCtls,
                  [&](const engine::Ref<CControler>& e) { return !e || e.get() == curEnemy; });
}

// Deaths -------------------------------------------------------------------------------------------

void BattleManager::OnCharacterDead(CControler* controler) {
    if (!controler) return;
    CControler* hero = playerCtl.get();
    // The second test catches a player fighter that is not the one held in playerCtl.
    if (controler == hero || controler->isPlayer()) {
        OnBattleEnd(false);
        return;
    }
    // Off the living list first, so the steps below no longer meet the dead enemy there.
    RemovePlayerEnemy(controler);
    deadEnemyCtls.emplace_back(controler);
    if (hero) RewardKill(*hero, *controler);
    // A won duel does not end the battle: it closes the duel and pays, while the wave goes on
    // unless a result is shown below.
    OnBattleEnd(true);
    if (BattleView* view = View()) view->ShowLvUpBox();

    // The player asked for the boss during the wave. This kill ends the wave early: spawning
    // stops, the remaining enemies run off and the result is shown. AfterEnemyDeath is skipped, so
    // the kill is not counted there. The request is cleared first so that it works once.
    if (_ImmChallengeBoss) {
        _ImmChallengeBoss = false;
        _isUnderGroupBattle = _isUnderSingleBattle = isCheckSpawnSnotlings = false;
        for (const auto& e : playerEnemyCtls)
            if (CControler* alive = e.get()) alive->RunForward(3);
        ShowResult(true, true);
        engine::Log::info("Change To Boss Level!");
        return;
    }
    AfterEnemyDeath(*controler);
}

void BattleManager::RewardKill(CControler& hero, CControler& dead) {
    // These three debuffs do not follow the hero into the next duel.
    hero.ClearSpecialBuff(CBuffType::du);
    hero.ClearSpecialBuff(CBuffType::pofang);
    hero.ClearSpecialBuff(CBuffType::shuairuo);
    // The one moment at which empower takes effect, and only after group A's first skill.
    if (curPlayerGroupID_ == GroupSkillID(static_cast<int>(SkillGroupData::GroupType::A), 0))
        hero.SetUpUsedBuff(hero.curAttackUid(), curBattleRoundCount_,
                           Utils::GetBuffTypeFilter({CBuffType::qianghua}));
    const CBuffer* buffer = hero.cBuffer();
    const CEquipment* equipment = hero.cEquipment();
    // The equipment's factor scales the kill heal: 1.2 with a heal of 50 gives 60. Without
    // equipment the factor is 1; without a buffer, or a status on the dead enemy, the heal is 0.
    const double heal = (equipment ? static_cast<double>(equipment->GetHealAddtion()) : 1.0) *
                        (buffer && dead.Status() ? buffer->CalculateKillHeal(*dead.Status()) : 0);
    // Without a heal there is neither an effect nor a text.
    if (heal <= 0) return;
    Recover(&hero, heal);
    BuffHelper::ShowHealEffect(&hero);
    BuffHelper::ShowBuffText(
        BuffHelper::GetBuffName(CBuffType::shixue) + "+" + Utils::GetNumberString(heal, "0.00"),
        CBuffType::shixue, &hero);
}

void BattleManager::AfterEnemyDeath(CControler& dead) {
    SpawnManager* spawn = SpawnManager::Instance();
    const Mode mode = gameMode();
    if (dead.cType() != CControler::CType::Boss) {
        // This death must be counted before the question whether all are dead, or the last
        // snotling would not end the wave.
        spawn->KillSnotling();
        const bool all = spawn->isKillAllSnotling();
        // In show mode only the last snotling's death has a consequence: the boss comes next.
        if (mode == Mode::ShowMode && all) {
            EnemyDieEffect(dead.gameObject(), false);
            SpawnBossNext();
        } else if (mode == Mode::SceneLevelMode) {
            // On a scene level each snotling's death shows the effect, and the last one wins the
            // level.
            EnemyDieEffect(dead.gameObject(), false);
            if (all) ShowResult(true, true);
        } else if (mode == Mode::ChallengeMode && all) {
            // In a mixed list the boss follows the last snotling; a list of snotlings alone is won
            // with it.
            if (spawn->isEnemyMixed())
                SpawnBossNext();
            else
                ShowResult(true, true);
        }
        return;
    }
    if (mode == Mode::SceneLevelMode) {
        // The second argument is false because OnBattleEnd has already taken charge of the move to
        // the next level, through the reward box.
        ShowResult(true, false);
        EnemyDieEffect(dead.gameObject(), true);
    } else if (mode == Mode::ChallengeMode) {
        // In a list of bosses alone they come one after another, and the result waits for the end
        // of the list.
        if (spawn->OnlyContainBoss()) {
            if (!spawn->isCurSpawnEnd())
                SpawnBossNext();
            else
                ShowResult(true, true);
        } else if (spawn->isEnemyMixed()) {
            // In a mixed list the boss comes last, so its death wins the battle.
            ShowResult(true, true);
        }
    }
}

void BattleManager::PayKill() {
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    const auto level = currentLevel();
    // The pay is taken from the current level, so without one a kill earns nothing.
    if (!game || !level) return;
    const CControler* hero = playerCtl.get();
    const CAcupoint* acupoint = hero ? hero->cAcupoint() : nullptr;
    const CEquipment* equipment = hero ? hero->cEquipment() : nullptr;
    // The meridians' multiplier while the double-money boost runs.
    const float bonus =
        game->GetDoubleBonusRestTime() > 0 ? (acupoint ? acupoint->GetBonusMulti() : 2.0f) : 1.0f;
    // The equipment's share is added to the boost, not multiplied with it: a boost of 2 and 0.5
    // from equipment give 2.5, so a reward of 100 pays 250.
    const float multiplier = bonus + (equipment ? equipment->GetMoneyAddtion() : 0.0f);
    const double pay = level->RewardMoney * static_cast<double>(multiplier);
    CombatTrace::Add(Kind::Reward, "Hero", "money", {}, pay);
    engine::Log::info("An enemy falls: +" + engine::formatDoubleShortest(pay) + " money");
    game->GainMoney(pay);
}

void BattleManager::OnBattleEnd(bool win) {
    // Closes the duel for a win and a loss alike, which stops CheckBattleRound from judging
    // further turns.
    _isUnderSingleBattle = false;
    const auto level = currentLevel();
    const Mode mode = gameMode();
    if (win) {
        PayKill();
        if (mode == Mode::SceneLevelMode && level && level->isBossLevel) {
            CombatTrace::Add(Kind::Reward, "Hero", "box", level->DropUid);
            UI_Reward* box = UIMgr::Instance()->OpenUI<UI_Reward>("UI_Reward");
            // The reward box may call back after the battle manager is gone, so the callback holds
            // a Ref and tests it.
            const engine::Ref<BattleManager> self(this);
            // Worked out now, because ChangeNextLevel runs before the number is used in the
            // callback.
            const int next = level->LevelID + 1;
            auto done = [self, next] {
                if (BattleManager* battle = self.get()) battle->ChangeNextLevel();
                // Past a boss the scenery may turn to the next set.
                if (BackgroundManager::HasInstance()) BackgroundManager::Instance()->CheckNomalChangeBg(next);
            };
            // If the box cannot be opened, the callback runs at once, so the move to the next
            // level does not depend on the screen.
            if (box)
                box->ShowReward(GameConfigMgr::Instance()->FindAwardConfig(level->DropUid), done);
            else
                done();
        }
        return;
    }
    // Unlike a win, a loss ends the whole battle, and a pending request for the boss goes with it.
    _isUnderGroupBattle = false;
    _ImmChallengeBoss = false;
    if (mode == Mode::SceneLevelMode) {
        // The offer is made on boss levels from 26 on, and only while canReborn_ is set. It leaves
        // before the failure below is recorded.
        if (level && level->isBossLevel && level->LevelID > 25 && canReborn_) {
            engine::Log::info("Boss关卡复活!");
            CombatTrace::Add(Kind::Result, "Battle", "revive_offer");
            // Spent with the offer: while it stays false, another loss goes on to the failure
            // path.
            canReborn_ = false;
            // A battle started or reset within that second has left the lost fight behind.
            Later(1, true, [](BattleManager& battle) {
                if (BattleView* view = battle.View()) view->OfferReborn();
            });
            return;
        }
        // A lost boss level is remembered in the player's data before the failure is handled; a
        // lost ordinary level is not.
        GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
        if (level && level->isBossLevel && game && game->GetPlayerData())
            game->GetPlayerData()->failedBossLevel = level->LevelID;
        SceneBatttleFailed();
    } else if (mode == Mode::ChallengeMode) {
        ShowResult(false, true);
    }
}
