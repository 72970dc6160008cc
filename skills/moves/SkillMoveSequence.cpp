/*
 * Turns a move's data into timed events and carries them out. InitSequence sets the length and
 * adds one event per scheduled handler name; when an event fires, Run makes that handler's calls
 * on the fighter. The data is only read, so the same object can serve each entry into the move.
 */
#include "skills/moves/SkillMoveSequence.h"

#include "combat/fighter/CControler.h"
#include "core/Utils.h"
#include "engine/base/Log.h"

void SkillMoveSequence::InitSequence() {
    if (data_.callsBaseInit) Sequence::InitSequence();
    // The length comes from the data's frames and not from the last beat: SkillC42 has its last
    // beat at 15 but lasts 41 frames, about 1.37 s.
    totalTime = Utils::Frame2Second(data_.frames, 1);
    for (const auto& beat : data_.timeline) {
        const float at = data_.FireTime(beat);
        for (const auto& name : beat.handlers) {
            const SkillMoveData::Handler* handler = data_.FindHandler(name);
            // A misspelt name in a timeline costs only its own event: it is logged here and the
            // rest of the move is still scheduled.
            if (!handler) {
                engine::Log::error("Skill move schedules no handler named " + name);
                continue;
            }
            // The event keeps a pointer to the handler, not a copy, so the data must outlive the
            // sequence. The static object behind each Data() does.
            AddEvent(
                at, [handler](CControler* fighter) { Run(fighter, *handler); }, name);
        }
    }
}

// Needs nothing but its arguments, which is why it can be static and the event doesn't have to
// capture the sequence.
void SkillMoveSequence::Run(CControler* fighter, const SkillMoveData::Handler& handler) {
    using Op = SkillMoveData::Call::Op;
    if (!fighter) return;
    for (const auto& c : handler.calls) {
        // A call may end the fighter (a death check); nothing more is done to it then.
        if (fighter->isDestroyPending()) return;
        // Each op reads only the fields its call needs, so flag means the death check for Damage,
        // quick get-up for Fly and Float, and mirroring for the effects. A new op needs a case
        // here as well as a builder.
        switch (c.op) {
            case Op::Trigger:
                fighter->TriggerAnima(c.text, c.value);
                break;
            case Op::Motion:
                fighter->SetAnimateMotion(c.text);
                break;
            case Op::Hit:
                fighter->OtherHit(c.text, c.value);
                break;
            case Op::Fly:
                fighter->OtherFly(c.text, c.value, c.time, c.flag);
                break;
            case Op::Float:
                fighter->OtherFloat(c.text, c.flag);
                break;
            case Op::SelfEffect:
                fighter->SelfEffect(c.text, c.flag, c.value, c.follow);
                break;
            case Op::OtherEffect:
                fighter->OtherEffect(c.text, c.flag, c.value, c.follow);
                break;
            case Op::Sound:
                fighter->PlaySound(c.sounds);
                break;
            case Op::FreezeSelf:
                fighter->FreezeSelf(c.value);
                break;
            case Op::FreezeOther:
                fighter->FreezeOther(c.value);
                break;
            case Op::CameraShake:
                fighter->DoCameraShake();
                break;
            case Op::Damage:
                fighter->DoDamageToOther(c.flag);
                break;
        }
    }
}
