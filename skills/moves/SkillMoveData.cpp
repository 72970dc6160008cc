/*
 * Looks up and counts what a move's data holds, and provides the builders the data is written
 * with. The builders pack their arguments into the shared fields of a Call, whose meaning depends
 * on its op, and SkillMoveSequence::Run unpacks them again. A field a builder doesn't set keeps
 * its default.
 */
#include "skills/moves/SkillMoveData.h"

#include "core/Utils.h"

// Compares names in list order, so the first of two handlers with the same name wins. The pointer
// leads into the handlers vector and holds only while that vector is unchanged.
const SkillMoveData::Handler* SkillMoveData::FindHandler(std::string_view name) const {
    for (const Handler& h : handlers)
        if (h.name == name) return &h;
    return nullptr;
}

// At 30 frames a second, a beat at frame 15 fires at 0.5 s, and extraSeconds of 0.1 would move it
// to 0.6 s.
float SkillMoveData::FireTime(const Beat& beat) const {
    const float at = Utils::Frame2Second(beat.frame, 1);
    return beat.extraSeconds == 0 ? at : at + beat.extraSeconds;
}

namespace {

// Counts by scheduled beat, not by definition: a handler named in four beats counts four times,
// and one that is never scheduled counts zero. SkillB41 gives 4 from OtherHit plus 1 from
// OtherFly, so 5, or 1 with deathCheckOnly. Names without a handler are skipped, as InitSequence
// does.
int countDamage(const SkillMoveData& data, bool deathCheckOnly) {
    int n = 0;
    for (const auto& beat : data.timeline)
        for (const auto& name : beat.handlers)
            if (const auto* h = data.FindHandler(name))
                for (const auto& call : h->calls)
                    n += call.op == SkillMoveData::Call::Op::Damage && (!deathCheckOnly || call.flag);
    return n;
}

}  // namespace

int SkillMoveData::DamageTicks() const {
    return countDamage(*this, false);
}

int SkillMoveData::DeathCheckTicks() const {
    return countDamage(*this, true);
}

namespace skillmove {

namespace {

Call make(Call::Op op, std::string_view text = {}, float value = 0) {
    Call c;
    c.op = op;
    c.text = std::string(text);
    c.value = value;
    return c;
}

// The flags are separate bits: kRevert | kFollow is 3 and sets both fields, kPlain is 0 and sets
// neither.
Call effect(Call::Op op, std::string_view effect, float showTime, int flags) {
    Call c = make(op, effect, showTime);
    c.flag = (flags & kRevert) != 0;
    c.follow = (flags & kFollow) != 0;
    return c;
}

}  // namespace

Call trigger(std::string_view name, float speed) {
    return make(Call::Op::Trigger, name, speed);
}

Call motion(std::string_view name) {
    return make(Call::Op::Motion, name);
}

Call hit(std::string_view state, float distance) {
    return make(Call::Op::Hit, state, distance);
}

Call fly(std::string_view state, float distance, float time) {
    Call c = make(Call::Op::Fly, state, distance);
    c.time = time;
    c.flag = true;
    return c;
}

// Height and distance stay together as one text, and value is left at 0 because Run doesn't pass
// it for a launch.
Call launch(std::string_view heightDistance) {
    Call c = make(Call::Op::Float, heightDistance);
    c.flag = true;
    return c;
}

Call selfFx(std::string_view effectString, float showTime, int flags) {
    return effect(Call::Op::SelfEffect, effectString, showTime, flags);
}

Call targetFx(std::string_view effectString, float showTime, int flags) {
    return effect(Call::Op::OtherEffect, effectString, showTime, flags);
}

Call sound(std::vector<std::string> names) {
    Call c = make(Call::Op::Sound);
    c.sounds = std::move(names);
    return c;
}

Call freezeSelf(float time) {
    return make(Call::Op::FreezeSelf, {}, time);
}

Call freezeTarget(float time) {
    return make(Call::Op::FreezeOther, {}, time);
}

Call shake() {
    return make(Call::Op::CameraShake);
}

Call tick() {
    return make(Call::Op::Damage);
}

// Differs from tick() only in flag, which Run hands to DoDamageToOther and DeathCheckTicks counts.
Call tickDeath() {
    Call c = make(Call::Op::Damage);
    c.flag = true;
    return c;
}

// numbered("KICK", 4) gives KICK1, KICK2, KICK3 and KICK4; an n of 0 or less gives an empty list.
std::vector<std::string> numbered(std::string_view prefix, int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back(std::string(prefix) + std::to_string(i));
    return out;
}

}  // namespace skillmove
