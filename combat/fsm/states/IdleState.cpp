/*
 * Plays the idle animation and, on each tick, looks for a dead fighter and turns an enemy to face
 * the hero. The death check comes before the fighter type is tested, so it covers the hero too.
 */
#include "combat/fsm/states/IdleState.h"

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "combat/fsm/states/Hit2DieStete.h"
#include "core/TimerManager.h"

void IdleState::IdelSequence::InitSequence() {
    totalTime = 1;
    AddEvent(0, PlayIdle, "PlayIdle");
}

void IdleState::IdelSequence::PlayIdle(CControler* fighter) {
    if (fighter) fighter->TriggerAnima("any2idle", 1);
}

void IdleState::Stay(FSMCore& fsm, float timeHeap) {
    if (!StayBase(fsm, timeHeap)) return;
    CControler* fighter = fsm.customData();
    if (!fighter) return;
    const CStatus* status = fighter->Status();
    if (status && status->isDead() && !enterDeath) {
        // Set before the timer starts, so later ticks do not start a second one.
        enterDeath = true;
        engine::Ref<CControler> self(fighter);
        // A fighter gone or revived by then is left alone.
        TimerManager::Instance()->ApplyTimer(
            2,
            [self] {
                // Looked up again when the timer fires; the state the fighter is in by then is not
                // considered.
                CControler* f = self.get();
                if (!f || f->isDestroyPending() || !f->Status() || !f->Status()->isDead()) return;
                f->SwitchState<Hit2DieStete>();
            },
            false);
    }
    if (fighter->cType() == CControler::CType::Player || fighter->cType() == CControler::CType::Shower)
        return;
    const CControler* hero = BattleManager::Instance()->playerCtl.get();
    if (!hero) return;
    // Hero at z 3 and enemy at z 5 gives Left; equal positions give Right.
    fighter->SetToward(hero->transform().position().z < fighter->transform().position().z
                           ? CControler::Toward::Left
                           : CControler::Toward::Right);
}
