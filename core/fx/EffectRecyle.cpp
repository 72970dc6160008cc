/*
 * Runs the life of one effect instance: InitEffect starts the clock, each update follows the
 * target and adds the frame's time, and at the end the instance goes back to EffectManager.
 */
#include "core/fx/EffectRecyle.h"

#include "core/fx/EffectManager.h"
#include "engine/scene/Registry.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(EffectRecyle)

void EffectRecyle::onCreate() {
    // Taken at creation, before ShowEffect can mirror the scale, so a reset brings back the
    // template's own pose.
    localEuler_ = transform().localEulerAngles();
    localScale_ = transform().localScale();
}

void EffectRecyle::InitEffect(std::string effect_id, float show_time) {
    effect_identity_ = std::move(effect_id);
    delay = show_time;
    Timer = 0;
    gameObject().setActive(true);
    alive = true;
}

void EffectRecyle::ResetLocalParams() {
    transform().setLocalEulerAngles(localEuler_);
    transform().setLocalScale(localScale_);
}

void EffectRecyle::SetfollowTrans(engine::SceneObject* trans) {
    DisplayFollow = trans;
    followTrans = trans;
}

void EffectRecyle::Follow() {
    // The offset is added as it is; the target's rotation and scale do not affect it.
    if (engine::SceneObject* target = followTrans.get())
        transform().setPosition(target->transform().position() + offset);
}

void EffectRecyle::onUpdate() {
    if (!alive) return;
    Follow();
    Timer += engine::Time::deltaTime();
    if (Timer >= delay) {
        // Cleared before the hand-over, so an effect in the pool neither moves nor gets recycled
        // twice.
        alive = false;
        EffectManager::Instance()->Recyle(this);
    }
}
