#include "skills/moves/SkillMove.h"

#include <algorithm>

#include "combat/fighter/CControler.h"
#include "combat/fsm/states/IdleState.h"
#include "core/Utils.h"

void SkillMove::MySequence::InitSequence() {
    totalTime = Utils::Frame2Second(30, 1);
    AddEvent(0, PlayAttack, "PlayAttack");
    AddEvent(Utils::Frame2Second(10, 1), OnHit, "OnHit");
}

void SkillMove::MySequence::PlayAttack(CControler* fighter) {
    if (!fighter) return;
    fighter->SetAnimateMotion("");
    fighter->TriggerAnima(fighter->GetCurSkillAnimation(), 1);
}

void SkillMove::MySequence::OnHit(CControler* fighter) {
    if (!fighter) return;
    fighter->OtherHit("CommonHit1State", 0.5f);
    const int ticks = fighter->curSkill() ? std::max(1, fighter->curSkill()->DamageStepCount) : 1;
    for (int i = 0; i < ticks && !fighter->isDestroyPending(); ++i) fighter->DoDamageToOther(i + 1 == ticks);
}

void SkillMove::onSequenceEnd(FSMCore& fsm) {
    if (CControler* fighter = fsm.customData()) fighter->SetAnimateMotion("Idle");
    fsm.SwitchState<IdleState>();
}
