// The duel: the hero's target among the living enemies, the opening of a duel, the turns of the two
// fighters and the start of an attack.
#include <cfloat>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "combat/battle/BattleLookups.h"
#include "combat/battle/BattleManager.h"
#include "combat/buffs/BuffHelper.h"
#include "combat/buffs/CBuffer.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CEquipment.h"
#include "combat/fighter/CStatus.h"
#include "combat/fsm/NullState.h"
#include "combat/trace/CombatTrace.h"
#include "core/GameManager.h"
#include "core/Utils.h"
#include "core/config/GameConfigMgr.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "features/challenge/UI_ChallengeMode.h"
#include "skills/SkillGroup.h"

namespace {

using Kind = CombatTrace::Kind;

// A fighter already marked for destruction counts as missing, so callers need one null test for
// both cases. Health is not looked at here.
CControler* live(const engine::Ref<CControler>& ref) {
    CControler* c = ref.get();
    return c && !c->isDestroyPending() ? c : nullptr;
}

// A missing fighter, or one without a status, has 0 health, so the "<= 0" tests in this file also
// cover null.
double healthOf(const CControler* c) {
    return c && c->Status() ? c->Status()->curHealth() : 0;
}

const std::string& nameOf(const CControler& c) {
    return c.gameObject().name();
}

bool isBoss(const CControler& c) {
    return c.cType() == CControler::CType::Boss;
}

bool inChallenge() {
    return GameManager::HasInstance() &&
           GameManager::Instance()->gameMode() == GameManager::GameMode::ChallengeMode;
}

const char* const kNoSkill = "找不到武功数据，UID = ";

}  // namespace

// Targets ------------------------------------------------------------------------------------------

void BattleManager::CheckTargetEnemy() {
    try {
        _checkTargetTimer += engine::Time::deltaTime();
        if (_checkTargetTimer < CheckTargetHeap) return;
        // The interval is subtracted, not zeroed, so the remainder carries over: at 0.25 s with an
        // interval of 0.2, 0.05 stays on the timer and the average pace holds.
        _checkTargetTimer -= CheckTargetHeap;
        // Runs only between duels. A target chosen by SwitchEnemy still has health while its
        // delayed opening is pending, so it is not chosen a second time in that gap.
        if (!_isUnderSingleBattle && healthOf(live(currentTargetEnemy)) <= 0) SwitchEnemy();
    } catch (const std::exception& e) {
        // Without a target healthOf gives 0, so a later check outside a duel starts the choice
        // afresh.
        currentTargetEnemy = nullptr;
        engine::Log::error(std::string(e.what()) + "\r\n" + "BattleManager::CheckTargetEnemy");
    }
}

void BattleManager::SwitchEnemy() {
    CControler* hero = live(playerCtl);
    // Done before the search for enemies, so the hero leaves his state even when nobody is left to
    // fight.
    if (hero) hero->SwitchState<NullState>();
    bool anyAlive = false;
    for (const auto& e : playerEnemyCtls) anyAlive = anyAlive || healthOf(live(e)) > 0;
    // Past this point the list holds at least one living enemy, which is what makes front() below
    // valid.
    if (!anyAlive || !hero) return;

    CControler* choice = nullptr;
    const auto config = GameConfigMgr::Instance()->gameConfig();
    if (config && config->ShowMode) {
        // Show mode takes the first of the list whatever its distance. A first entry that is on
        // its way out gives null, and the check after the search ends the switch.
        choice = live(playerEnemyCtls.front());
    } else {
        // The nearest; of equal distances the earlier in the list.
        float best = FLT_MAX;
        const engine::Vec3 from = hero->transform().position();
        for (const auto& ref : playerEnemyCtls) {
            CControler* e = live(ref);
            if (!e || healthOf(e) <= 0) continue;
            const float d = (e->transform().position() - from).length();
            if (d < best) {
                best = d;
                choice = e;
            }
        }
    }
    currentTargetEnemy = choice;
    if (!choice) return;
    CombatTrace::Add(Kind::Target, nameOf(*hero), nameOf(*choice));
    // The pause is in real time, and the call is dropped if a battle start or reset comes in
    // between. Before a boss, BeginBattleRound only starts the banner, so this JudgeBattle returns
    // at once because the duel is not open yet; the banner's own timer judges the first turn.
    Later(BattleRoundDelay, true, [](BattleManager& battle) {
        battle.BeginBattleRound(true);
        battle.JudgeBattle();
    });
}

// Opening a duel -----------------------------------------------------------------------------------

void BattleManager::OpenDuel(bool resetBar) {
    if (resetBar)
        if (BattleView* view = View()) view->ResetEnemyHealthBar();
    // Rounds are counted per duel. The count is also part of the key under which used buffs are
    // recorded, set up and cleared.
    curBattleRoundCount_ = 0;
    // Until this is set, CheckBattleRound and JudgeBattle return without doing anything.
    _isUnderSingleBattle = true;
}

void BattleManager::BeginBattleRound(bool showCharEffect) {
    if (!_isUnderGroupBattle) return;
    CControler* hero = live(playerCtl);
    // Comes before the target check, so this buff goes even when no duel can open.
    if (hero) hero->ClearSpecialBuff(CBuffType::tiebi);
    CControler* target = live(currentTargetEnemy);
    if (!target || !hero) return;
    ResetPlayer();
    // The hero takes the side opposite to the target's, so the two do not look the same way: a
    // target facing Left gives a hero facing Right.
    hero->SetToward(target->toward == CControler::Toward::Left ? CControler::Toward::Right
                                                               : CControler::Toward::Left);
    // 1 gives the hero the next turn of the plain alternation in JudgeBattle, 0 the enemy.
    ctlAtkCharacter = 1;
    // An ordinary enemy's duel opens at once, and judging the first turn is left to the caller.
    if (!isBoss(*target)) {
        OpenDuel(true);
        return;
    }
    // A boss without the banner also opens at once, but the enemy health bar is not reset.
    if (!showCharEffect) {
        OpenDuel(false);
        return;
    }
    // The boss banner holds both fighters still; the duel opens when it ends, if the battle and the
    // boss are still the ones it was shown for.
    CombatTrace::Add(Kind::Effect, nameOf(*target), "TestCharEffect", "banner", BossCharEffectTime);
    Utils::ShowCharEffect("TestCharEffect", BossCharEffectTime, {0, 100});
    // Held as a Ref and not as a plain pointer, because the boss may be gone by the time the
    // banner ends.
    const engine::Ref<CControler> boss(target);
    Later(BossCharEffectTime, true, [boss](BattleManager& battle) {
        if (!boss || battle.currentTargetEnemy != boss) return;
        battle.OpenDuel(true);
        // The first turn against a boss is judged here, since the call made right after
        // BeginBattleRound found the duel still closed.
        battle.JudgeBattle();
    });
}

void BattleManager::ResetPlayer() {
    CControler* hero = live(playerCtl);
    if (!hero) return;
    hero->SetAnimateMotion("");
    hero->CrossFade("Idle", 0, 1);
}

// Turns --------------------------------------------------------------------------------------------

void BattleManager::CheckBattleRound() {
    if (!_isUnderSingleBattle) return;
    CControler* hero = live(playerCtl);
    CControler* target = live(currentTargetEnemy);
    if (healthOf(hero) <= 0 || healthOf(target) <= 0) return;
    // Both fighters must be in the move state; one alone does not mark an attack as running.
    if (target->CurState == "ToghterMoveState" && hero->CurState == "ToghterMoveState") {
        isAttacking_ = true;
    } else if (isAttacking_ && target->CurState == "IdleState" && hero->CurState == "IdleState") {
        // The flag tells idling after an attack from idling before one. It is cleared before
        // JudgeBattle because CtlAttack raises it again for the next attack; clearing it
        // afterwards would lose the end of that attack.
        isAttacking_ = false;
        JudgeBattle();
    }
}

void BattleManager::JudgeBattle() {
    // An empty hero slot passes the turn at once: the loop judges again.
    for (;;) {
        CControler* hero = live(playerCtl);
        CControler* target = live(currentTargetEnemy);
        // Tested again on each pass, as the duel or a fighter may be gone by then.
        if (healthOf(target) <= 0 || healthOf(hero) <= 0 || !_isUnderSingleBattle) return;
        // The last turn's critical must not reach this one, so flag and factor go back to "no
        // critical" before the turn is chosen.
        isAtkCritical_ = false;
        criticalRate_ = 1;
        hero->ClearUsedBuff(hero->curAttackUid(), curBattleRoundCount_);
        target->ClearUsedBuff(target->curAttackUid(), curBattleRoundCount_);

        // A hero without any equipment groups never gets a turn: the enemy alone attacks, and the
        // turn flags below stay untouched.
        if (hero->playerEquipGroup.empty()) {
            JudgeEnemyOnlyTurn(*hero, *target);
            return;
        }
        bool heroTurn = false;
        // 2 is the enemy's extra attack, set by JudgeEnemyTurn. It is used up here, and the hero
        // gets the turn after it.
        if (nextAttackFlag_ == 2) {
            nextAttackFlag_ = 0;
            ctlAtkCharacter = 1;
        } else if (nextAttackFlag_ == 1) {
            // 1 is the hero's extra attack, set by JudgeHeroTurn. It is used up here, and the
            // enemy gets the turn after it.
            nextAttackFlag_ = 0;
            ctlAtkCharacter = 0;
            heroTurn = true;
        } else {
            // Plain alternation: at 1 the hero plays and the value becomes 0, at 0 the enemy plays
            // and it becomes 1.
            heroTurn = ctlAtkCharacter == 1;
            ctlAtkCharacter = heroTurn ? 0 : 1;
        }
        if (!heroTurn) {
            JudgeEnemyTurn(*hero, *target);
            return;
        }
        // A passed hero turn has left ctlAtkCharacter at 0 and no extra attack, so the second pass
        // is the enemy's and returns. The loop therefore takes at most two passes.
        if (JudgeHeroTurn(*hero, *target)) return;
    }
}

// The two numbers are joined without a separator: type 1 and index 3 give "13".
std::string BattleManager::GroupSkillID(int groupType, int index) {
    return std::to_string(groupType) + std::to_string(index);
}

void BattleManager::JudgeEnemyOnlyTurn(CControler& hero, CControler& target) {
    const EnemyData::EnemySkill* skill = target.GetCurEnemySkill();
    const auto skillData = skill ? GameConfigMgr::Instance()->FindSkillData(skill->SkillIdentity) : nullptr;
    if (!skillData) {
        engine::Log::error(kNoSkill + (skill ? skill->SkillIdentity : std::string()));
        return;
    }
    // The skill's rate scales the base attack: 100 with a rate of 1.2 gives 120.
    target.Status()->SetTotalAttack(target.Status()->BaseAttack * static_cast<double>(skill->SkillRate));
    CombatTrace::Add(Kind::Turn, nameOf(target), skillData->stateName, "enemy", curBattleRoundCount_);
    CtlAttack(&target, skillData);
    ++curBattleRoundCount_;
    isAtkCritical_ = target.cBuffer() && target.cBuffer()->RandomIsCritical();
    // An enemy's critical has the fixed factor 1.5; only the hero's can grow with equipment.
    // PredictKill below reads the factor, so the roll has to come first.
    criticalRate_ = isAtkCritical_ ? 1.5f : 1;
    if (isAtkCritical_) CombatTrace::Add(Kind::Critical, nameOf(target), {}, {}, criticalRate_);
    PredictKill(target, hero, target.Status()->totalAttack, skillData->skillName);
}

bool BattleManager::JudgeHeroTurn(CControler& hero, CControler& target) {
    const EquipGroup* slot = hero.GetCurEquipGroup();
    const bool challenge = inChallenge();
    ShowSlotInUse(hero.currentRoundSkill, challenge);
    if (!slot || !slot->group()) {
        PassHeroTurn(hero, "empty_slot");
        return false;
    }
    const SkillGroup& group = *slot->group();
    // In the challenge mode the hero says which skill of the group is played, otherwise the
    // group's own index does.
    const int index = challenge ? hero.getCurChallengeSkillGroupIndex() : group.groupIndex;
    const SkillGroupData::SingleSkillData* row = group.GetSingleSkillData(index);
    const auto skillData = group.GetSkillData(index);
    if (!row || !skillData) {
        // A locked or unknown group skill cannot be played: the turn passes as an empty slot's does.
        engine::Log::error(kNoSkill + std::to_string(group.groupType) + std::to_string(index));
        PassHeroTurn(hero, "locked_skill");
        return false;
    }
    // Each slot level multiplies the attack by 1.5: a base of 100 at level 2 gives 100 * 2.25 =
    // 225. In the challenge mode the slot level does not count.
    const double groupAttack =
        challenge ? row->BaseAttack : row->BaseAttack * std::pow(1.5, static_cast<double>(slot->groupLv()));
    hero.Status()->CalculatePlayerAtk(groupAttack, SkillGroupData::GroupType(group.groupType), index);
    // RewardKill compares this id after a kill to decide whether empower applies, so it has to
    // name the skill being played now.
    curPlayerGroupID_ = GroupSkillID(group.groupType, index);

    const std::vector<BuffData> buffs = SkillBuffs(group, index);
    if (target.cBuffer()) target.cBuffer()->CheckDuDamage();
    // Recording here and setting up below use the same attack uid and round, which is why the
    // round count is raised only at the end of the turn.
    hero.AddUsedBuff(buffs, hero.curAttackUid(), curBattleRoundCount_);
    for (const BuffData& b : buffs)
        CombatTrace::Add(Kind::Buff, nameOf(hero), engine::enumName(b.buffType), "recorded");
    // The inverted filter sets up every recorded kind except these three. qianghua is left for
    // RewardKill, which sets it up when the hero kills.
    hero.SetUpUsedBuff(hero.curAttackUid(), curBattleRoundCount_,
                       ~Utils::GetBuffTypeFilter({CBuffType::du, CBuffType::qianghua, CBuffType::paidu}));

    // Must come before PredictKill, which works with criticalRate_.
    RollHeroCritical(hero);
    CombatTrace::Add(Kind::Turn, nameOf(hero), skillData->stateName, curPlayerGroupID_, curBattleRoundCount_);
    PredictKill(hero, target, hero.Status()->GetAttack(), skillData->skillName);
    CtlAttack(&hero, skillData);
    // The flag outlives this turn: the next JudgeBattle reads it and gives the hero another turn
    // in place of the enemy's.
    if (hero.cBuffer() && hero.cBuffer()->RandomIsNextAttack()) nextAttackFlag_ = 1;
    if (nextAttackFlag_ == 1) {
        CombatTrace::Add(Kind::DoubleAttack, nameOf(hero));
        BuffHelper::ShowBuffText(CBuffType::lianji, Utils::GetBuffTypeFilter({CBuffType::lianji}), &hero);
    }
    ++curBattleRoundCount_;
    return true;
}

void BattleManager::ShowSlotInUse(int slot, bool challenge) {
    if (challenge) {
        if (auto* panel = UIMgr::Instance()->FindUI<UI_ChallengeMode>("UI_ChallengeMode"))
            panel->SetCurrentUseEquip(slot);
    } else if (BattleView* view = View()) {
        view->SetCurrentUseEquip(slot);
    }
}

void BattleManager::PassHeroTurn(const CControler& hero, const char* why) {
    CombatTrace::Add(Kind::Turn, nameOf(hero), why, std::to_string(hero.currentRoundSkill),
                     curBattleRoundCount_);
    ++curBattleRoundCount_;
}

std::vector<BuffData> BattleManager::SkillBuffs(const SkillGroup& group, int index) {
    std::vector<BuffData> buffs;
    // Goes from the highest star down, so the first buff found of a kind is the strongest star's.
    // With du at star 3, lianji at star 2 and du at star 1, the list gets du from star 3 and
    // lianji; the du of star 1 is dropped. A star level of 0 gives an empty list.
    for (int star = group.GetStarLevel(index); star >= 1; --star) {
        const SkillGroupData::SingleSkillData* r = group.GetSingleSkillData(index, star);
        if (!r || r->buffData.buffType == CBuffType::Invaild) continue;
        bool taken = false;
        for (const BuffData& b : buffs) taken = taken || b.buffType == r->buffData.buffType;
        if (!taken) buffs.push_back(r->buffData);
    }
    return buffs;
}

void BattleManager::RollHeroCritical(CControler& hero) {
    isAtkCritical_ = hero.cBuffer() && hero.cBuffer()->RandomIsCritical();
    criticalRate_ = 1;
    if (!isAtkCritical_) return;
    const CEquipment* equipment = hero.cEquipment();
    // The equipment's bonus is added to the base factor: 0.3 makes 1.8. Without equipment it stays
    // 1.5.
    criticalRate_ = 1.5f + (equipment ? equipment->GetCriticalDmgEnhance() : 0.0f);
    CombatTrace::Add(Kind::Critical, nameOf(hero), {}, {}, criticalRate_);
}

void BattleManager::JudgeEnemyTurn(CControler& hero, CControler& target) {
    const EnemyData::EnemySkill* skill = target.GetCurEnemySkill();
    // Runs before the skill is looked at, so it also happens in a turn where the enemy has no
    // skill to play.
    if (hero.cBuffer()) hero.cBuffer()->CheckDuDamage();
    if (skill) {
        target.AddUsedBuff({skill->buffData}, target.curAttackUid(), curBattleRoundCount_);
        if (skill->buffData.buffType != CBuffType::Invaild)
            CombatTrace::Add(Kind::Buff, nameOf(target), engine::enumName(skill->buffData.buffType),
                             "recorded");
        // As in the hero's turn, but shixue is held back as well.
        target.SetUpUsedBuff(target.curAttackUid(), curBattleRoundCount_,
                             ~Utils::GetBuffTypeFilter(
                                 {CBuffType::du, CBuffType::qianghua, CBuffType::paidu, CBuffType::shixue}));
    }
    const auto skillData = skill ? GameConfigMgr::Instance()->FindSkillData(skill->SkillIdentity) : nullptr;
    if (!skillData) {
        engine::Log::error(kNoSkill + (skill ? skill->SkillIdentity : std::string()));
        ++curBattleRoundCount_;
        return;
    }
    target.Status()->SetTotalAttack(target.Status()->BaseAttack * static_cast<double>(skill->SkillRate));
    CombatTrace::Add(Kind::Turn, nameOf(target), skillData->stateName, "enemy", curBattleRoundCount_);
    CtlAttack(&target, skillData);
    isAtkCritical_ = target.cBuffer() && target.cBuffer()->RandomIsCritical();
    criticalRate_ = isAtkCritical_ ? 1.5f : 1;
    if (isAtkCritical_) CombatTrace::Add(Kind::Critical, nameOf(target), {}, {}, criticalRate_);
    // After the roll, so that the prediction includes this turn's critical.
    PredictKill(target, hero, target.Status()->totalAttack, skillData->skillName);
    // 2 makes the next JudgeBattle give the enemy another turn before the hero's.
    if (target.cBuffer() && target.cBuffer()->RandomIsNextAttack()) nextAttackFlag_ = 2;
    if (nextAttackFlag_ == 2) {
        CombatTrace::Add(Kind::DoubleAttack, nameOf(target));
        BuffHelper::ShowBuffText(CBuffType::lianji, Utils::GetBuffTypeFilter({CBuffType::lianji}), &target);
    }
    ++curBattleRoundCount_;
}

void BattleManager::PredictKill(CControler& attacker, CControler& victim, double attack,
                                const std::string& skillName) {
    const CBuffer* buffer = attacker.cBuffer();
    // Only an estimate for the banner; no health changes here. Without a buffer the attack is just
    // multiplied by the critical factor: 200 at 1.5 gives 300.
    const double damage = buffer ? buffer->CalculateRealDamage(attack, victim.cBuffer(), criticalRate_)
                                 : attack * static_cast<double>(criticalRate_);
    // Damage equal to the remaining health already counts as a kill: 300 against 300 shows the
    // banner, 299 does not.
    if (damage < healthOf(&victim)) return;
    attacker.ShowCharEffect(skillName, 1.4f, {-20, 100}, "MagicChargeYellow,0,1,0", 0.5f, false);
}

// Attacks ------------------------------------------------------------------------------------------

void BattleManager::CtlAttack(CControler* attacker, const std::shared_ptr<SkillData>& skillData) {
    if (!attacker || !skillData) return;
    // Raised here because an attacker already in reach skips the move state, and CheckBattleRound
    // would otherwise not know that an attack had begun.
    isAttacking_ = true;
    attacker->EqupeSkill(skillData);
    curJudgeBattle_->BattleDistance = skillData->attackDistance;
    curJudgeBattle_->BattleTarget = attacker->isPlayer();
    SetControlerToward();
    // Only a distance beyond the reach needs the run: with a reach of 2, fighters 3.5 apart both
    // enter the move state, while at exactly 2 the skill's own state starts at once.
    if (CharacterDiantance() > curJudgeBattle_->BattleDistance) {
        attacker->SwitchState("ToghterMoveState");
        if (CControler* other = GetCurEnemy(attacker)) other->SwitchState("ToghterMoveState");
    } else {
        attacker->SwitchState(skillData->stateName);
    }
}

void BattleManager::SetControlerToward() {
    CControler* hero = live(playerCtl);
    CControler* target = live(currentTargetEnemy);
    if (!hero || !target) return;
    // The fighter with the larger z faces Left: a hero at 5 against a target at 2 looks Left and
    // the target Right. At equal z the hero faces Right.
    if (hero->transform().position().z > target->transform().position().z) {
        hero->SetToward(CControler::Toward::Left);
        target->SetToward(CControler::Toward::Right);
    } else {
        target->SetToward(CControler::Toward::Left);
        hero->SetToward(CControler::Toward::Right);
    }
}
