// The fighter's animation-event operations: what the timelines of the states and skill moves call to
// make an attack happen. Everything aimed at the opponent or the battle does nothing on the preview's
// display-only fighter.
#include <cmath>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "combat/fsm/states/FloatStartState.h"
#include "combat/fsm/states/RunSatte.h"
#include "combat/trace/CombatTrace.h"
#include "core/Utils.h"
#include "core/fx/EffectManager.h"
#include "core/fx/SoundMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/CameraShake.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace {

using Kind = CombatTrace::Kind;

// The text split at ','.
std::vector<std::string_view> splitFields(std::string_view text) {
    // The pieces are views into the given text, which must outlive them. Empty fields keep their
    // place, so "a,,2" gives three pieces, and an empty text gives one empty piece.
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        out.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

float fieldNumber(const std::vector<std::string_view>& fields, std::size_t index) {
    // A missing or unreadable field counts as 0, so event texts may leave out trailing numbers:
    // "name,1" means an offset of 1, 0, 0.
    if (index >= fields.size()) return 0;
    return engine::parseFloat(fields[index]).value_or(0);
}

}  // namespace

// Callers look the opponent up anew for each operation and must handle null, because the hero's
// target can change or be on its way out between two events.
CControler* CControler::Other() const {
    if (!BattleManager::HasInstance()) return nullptr;
    CControler* other = BattleManager::Instance()->GetCurEnemy(this);
    return other && !other->isDestroyPending() ? other : nullptr;
}

void CControler::SetTimeScale(float scale) {
    // The scale is global, not per fighter. Skipping an unchanged value keeps the trace to real
    // changes.
    if (engine::Time::timeScale() == scale) return;
    engine::Time::setTimeScale(scale);
    CombatTrace::Add(Kind::TimeScale, "-", {}, {}, scale);
}

void CControler::SetAnimaSpeed(float speed) {
    // During a pause the new speed goes into the saved value, which Resume then applies; set
    // directly, it would start the animation moving while the battle stands still.
    if (isPause) {
        rawAnimaSpeed_ = speed;
        return;
    }
    if (animator) animator->speed = speed;
}

// On the fighter itself ------------------------------------------------------------------------------

void CControler::TriggerAnima(std::string_view animaState, float speed) {
    if (animator) animator->setTrigger(animaState);
    SetAnimaSpeed(speed);
}

void CControler::CrossFade(std::string_view animaName, float fade, float speed) {
    SetAnimaSpeed(speed);
    if (animator) animator->crossFade(animaName, fade, true);
}

void CControler::SetAnimateMotion(std::string_view CrossAnima) {
    // The fighter takes over the z position its root bone has reached before the next clip starts
    // posing that bone. Without this, the distance covered by the animation would be lost at the
    // switch. Height and sideways position stay as they were.
    if (rootBone) {
        const engine::Vec3 p = transform().position();
        transform().setPosition({p.x, p.y, rootBone->transform().position().z});
    }
    if (animator) animator->crossFade(CrossAnima, 0, false);
}

// Reactions forced on the opponent -------------------------------------------------------------------

void CControler::OtherHit(std::string_view hitState, float distance) {
    if (cType_ == CType::Shower) return;
    CControler* other = Other();
    if (!other) return;
    CombatTrace::Add(Kind::Reaction, gameObject().name(), other->gameObject().name(), hitState, distance);
    // Stored before the switch, so the state being entered can already read the distance.
    other->hitDistance_ = distance;
    other->SwitchState(hitState);
}

void CControler::OtherFly(std::string_view flyState, float distance, float time, bool quickGetup) {
    if (cType_ == CType::Shower) return;
    CControler* other = Other();
    if (!other) return;
    CombatTrace::Add(Kind::Reaction, gameObject().name(), other->gameObject().name(), flyState, time);
    other->QuickGetup_ = quickGetup;
    // The opponent is lifted slightly and its body made kinematic with no velocity, so that the
    // timed move below carries it instead of physics.
    other->transform().setPosition(other->transform().position() + engine::Vec3{0, 0.5f, 0});
    if (other->rigi) {
        other->rigi->isKinematic = true;
        other->rigi->velocity = {};
    }
    other->FlyTime_ = time;
    other->SwitchState(flyState);
    // Entering the state may have destroyed the opponent, so this is checked again before it is
    // moved.
    if (other->isDestroyPending()) return;
    // The landing point is measured from the attacker, not from where the opponent stood: an
    // attacker at z = 2 facing right with distance 6 sends it to z = 8. The attacker's height is
    // the end height, which also takes back the lift. MoveTo ignores this target if an earlier
    // move is still running.
    other->MoveTo(transform().position() + CForward() * distance, time);
}

void CControler::OtherFloat(std::string_view height_distance, bool quickGetup) {
    if (cType_ == CType::Shower) return;
    const auto fields = splitFields(height_distance);
    // The text holds height and then distance, and a missing distance counts as 0. The attacker's
    // facing is passed on, so the throw follows the attacker's direction whichever way the
    // opponent looks.
    const engine::Vec3 speed =
        Utils::GetFloatSpeed(fieldNumber(fields, 0), fieldNumber(fields, 1), CForward());
    OtherFlow(speed, quickGetup);
}

void CControler::OtherFlow(engine::Vec3 flow_init_speed, bool quickGetup) {
    CControler* other = Other();
    if (!other) {
        engine::Log::info("ddddddd");
        return;
    }
    CombatTrace::Add(Kind::Reaction, gameObject().name(), other->gameObject().name(), "Float",
                     flow_init_speed.y);
    other->QuickGetup_ = quickGetup;
    other->Selflow(flow_init_speed);
}

void CControler::Selflow(engine::Vec3 flow_init_speed) {
    if (rigi) {
        // OtherFly may have left the body kinematic, in which case it would not respond to the
        // push. VelocityChange makes the launch speed independent of mass.
        rigi->isKinematic = false;
        rigi->addForce(flow_init_speed, engine::ForceMode::VelocityChange);
    }
    // The rise and fall time of the arc, for whoever wants to time a follow-up.
    const auto* physics = world().findSystem<engine::PhysicsSystem>();
    const float g =
        physics ? std::fabs(physics->gravity().y) : std::fabs(engine::PhysicsSystem::kDefaultGravity.y);
    // The rise ends when gravity has used up the upward speed: a launch at 5 under gravity 10
    // takes 0.5 s. The fall is given the same time, which holds for landing at the take-off
    // height. Without gravity both are 0.
    curFloatParam.upTime = g > 0 ? flow_init_speed.y / g : 0;
    curFloatParam.downTime = curFloatParam.upTime;
    SwitchState<FloatStartState>();
}

// Effects --------------------------------------------------------------------------------------------

void CControler::SelfEffect(std::string_view effectID_effectOffset, bool canRevert, float showTime,
                            bool follow) {
    // There is no check for the display-only fighter here, so a skill preview still shows the
    // effects placed on the fighter itself.
    PlaceEffect(*this, effectID_effectOffset, canRevert, showTime, follow);
}

void CControler::OtherEffect(std::string_view effectID_effectOffset, bool canRevert, float showTime,
                             bool follow) {
    if (cType_ == CType::Shower) return;
    const CControler* other = Other();
    if (!other) return;
    PlaceEffect(*other, effectID_effectOffset, canRevert, showTime, follow);
}

void CControler::PlaceEffect(const CControler& anchor, std::string_view effectID_effectOffset, bool canRevert,
                             float showTime, bool follow) {
    const auto fields = splitFields(effectID_effectOffset);
    const std::string_view name = fields.empty() ? std::string_view{} : fields[0];
    const engine::Vec3 offset{fieldNumber(fields, 1), fieldNumber(fields, 2), fieldNumber(fields, 3)};
    if (follow) {
        // A following effect hangs on the anchor's root bone and gets the offset as written; the
        // scaling and turning below apply only to effects placed once.
        PlayEffect(name, showTime, anchor.rootBone.get(), offset, canRevert);
        return;
    }
    const engine::Vec3 m =
        anchor.CharModel ? anchor.CharModel->transform().localScale() : engine::Vec3::one();
    // Only z is turned, because facing runs along z. With a model scale of 1.5 and an offset z of
    // 2, a fighter facing left gets the effect at 3 below its own z, one facing right at 3 above.
    // With no host, the result is passed on as a world position.
    const float s = anchor.transform().localScale().z < 0 ? -1.0f : 1.0f;
    const engine::Vec3 at =
        anchor.transform().position() + engine::Vec3{m.x * offset.x, m.y * offset.y, m.z * s * offset.z};
    PlayEffect(name, showTime, nullptr, at, canRevert);
}

void CControler::PlayEffect(std::string_view effectID, float showTime, engine::SceneObject* host,
                            engine::Vec3 offset, bool canRevert) {
    // Mirroring follows the fighter that plays the effect, even when the effect is placed on the
    // opponent.
    const bool revert = canRevert && toward == Toward::Left;
    CombatTrace::Add(Kind::Effect, gameObject().name(), effectID, revert ? "mirrored" : "", showTime);
    EffectManager::Instance()->ShowEffect(effectID, host, offset, showTime, revert);
}

// Damage, hit-stops, sound and camera ----------------------------------------------------------------

void CControler::DoDamageToOther(bool checkDeath) {
    if (cType_ == CType::Shower) return;
    // Each call deals one equal share: an attack of 90 over 3 steps gives 30 per hit, so the
    // animation needs as many damage events as the skill has steps to deal the full amount. A
    // count of 0 or less is treated as one step, which also prevents a division by zero.
    const int steps = curSkill_ ? std::max(1, curSkill_->DamageStepCount) : 1;
    const double damage = cStatus ? cStatus->GetAttack() / steps : 0;
    BattleManager* battle = BattleManager::Instance();
    battle->DamageOther(this, damage);
    // Dealing damage can lead to this fighter's own removal, hence the second look before the
    // battle's death check.
    if (checkDeath && !isDestroyPending()) battle->CheckDeath();
}

void CControler::FreezeSelf(float time) {
    if (cType_ == CType::Shower) return;
    // This stops only the animation; the position is held by onLateUpdate for as long as the
    // freeze lasts.
    if (animator) animator->speed = 0;
    FreezeTime(time);
}

void CControler::FreezeOther(float time) {
    if (cType_ == CType::Shower) return;
    if (CControler* other = Other()) other->FreezeSelf(time);
}

void CControler::FreezeTime(float freezeTime) {
    // A further hit during a hit-stop lengthens it and does not restart it: 0.1 s plus 0.05 s ends
    // 0.15 s after the first start. The position and velocity saved at that start are kept, since
    // the values read now would be those of a held body.
    if (isFreeze_) {
        curFreezeTime_ += freezeTime;
        CombatTrace::Add(Kind::HitStop, gameObject().name(), "longer", {}, curFreezeTime_);
        return;
    }
    isFreeze_ = true;
    FreezePosition = transform().position();
    if (rigi) rigiVel = rigi->velocity;
    curFreezeTime_ = freezeTime;
    _lastFreezeTime = engine::Time::realtimeSinceStartup();
    CombatTrace::Add(Kind::HitStop, gameObject().name(), "begin", {}, freezeTime);
    SetTimeScale(0.3f);
}

void CControler::FreeTime() {
    if (animator) animator->speed = 1;
    const bool wasFrozen = isFreeze_;
    isFreeze_ = false;
    if (rigi) {
        // The constraints are released before the velocity is given back, so the body is free to
        // move with it again.
        rigi->constraints = rigidbodyConstraints;
        rigi->velocity = rigiVel;
    }
    if (wasFrozen) CombatTrace::Add(Kind::HitStop, gameObject().name(), "end");
    SetTimeScale(1);
}

void CControler::PlaySound(const std::vector<std::string>& soundName) {
    // Leaving early on an empty list matters for the draw below, which needs at least one name to
    // choose from.
    if (cType_ == CType::Shower || soundName.empty()) return;
    const int index = engine::Random::range(0, static_cast<int>(soundName.size()));
    CombatTrace::Add(Kind::Random, gameObject().name(), "PlaySound", std::to_string(soundName.size()), index);
    const std::string& name = soundName[static_cast<std::size_t>(index)];
    CombatTrace::Add(Kind::Sound, gameObject().name(), name);
    SoundMgr::Instance()->PlaySound(name, 1, false);
}

void CControler::DoCameraShake() {
    if (cType_ == CType::Shower) return;
    CombatTrace::Add(Kind::Effect, gameObject().name(), "CameraShake");
    if (auto* shake = world().findComponent<engine::CameraShake>()) shake->shake();
}

void CControler::ShowCharEffect(std::string_view chEfName, float showTime, engine::Vec2 offset,
                                std::string_view charge_efid_offset, float charge_ef_time,
                                bool charge_ef_canRevert) {
    if (cType_ == CType::Shower) return;
    // The offset is written for the hero's side, so for any other fighter it is mirrored sideways.
    if (cType_ != CType::Player) offset.x = -offset.x;
    // The banner shows only before a boss; it holds both fighters still while it plays.
    BattleManager* battle = BattleManager::Instance();
    // The battle's target is asked for instead of Other(), because for a boss Other() is the hero.
    // This way the banner appears for both sides of a boss fight, and without a boss the charge
    // effect is left out too.
    CControler* target = battle->currentTargetEnemy.get();
    if (!target || target->cType() != CType::Boss) return;
    CombatTrace::Add(Kind::Effect, gameObject().name(), chEfName, "banner", showTime);
    Utils::ShowCharEffect(chEfName, showTime, offset);
    SelfEffect(charge_efid_offset, charge_ef_canRevert, charge_ef_time, false);
}

// Movement -------------------------------------------------------------------------------------------

float CControler::MoveToOther() {
    if (cType_ == CType::Shower || !curSkill_) return 0;
    const CControler* other = Other();
    if (!other || !cStatus || cStatus->MoveSpeed <= 0) return 0;
    // The distance is that of the current step, so each step of a multi-step skill can stop at its
    // own range in front of the opponent.
    engine::Vec3 goal = other->transform().position() + other->CForward() * GetCurSkillAtkDistance();
    // The goal is put on the ground, so an opponent in the air doesn't pull the fighter up with
    // it.
    goal.y = kGroundHeight;
    const float time = (goal - transform().position()).length() / cStatus->MoveSpeed;
    MoveTo(goal, time);
    return time;
}

void CControler::RunForward(float runTime) {
    // Set before the switch, so the run state finds its duration on entry.
    curRunTime_ = runTime;
    SwitchState<RunSatte>();
}

void CControler::RunForwardDistance(float distance) {
    const float speed = cStatus ? cStatus->MoveSpeed : 0;
    // A distance of 6 at speed 3 gives a run of 2 s. With no usable speed the run state is still
    // entered, with a time of 0.
    RunForward(speed > 0 ? distance / speed : 0);
}

void CControler::TestAnimaEnevt(int param) {
    engine::Log::info(std::to_string(param) + "  +> Anima Time at = " +
                      engine::formatDoubleShortest(engine::Time::realtimeSinceStartup()));
}
