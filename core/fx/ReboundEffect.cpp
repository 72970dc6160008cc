/*
 * Swells to 1.7 times the size, or 2.2 for a critical hit, and returns to 1, each in 0.1 seconds;
 * isCriticalStrike is read on enabling, so set it before activating the object.
 */
#include "core/fx/ReboundEffect.h"

#include "engine/scene/Registry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

REGISTER_COMPONENT(ReboundEffect)

void ReboundEffect::onEnable() {
    engine::Tween::sequence()
        .append(engine::tweenScale(transform(), isCriticalStrike ? 2.2f : 1.7f, 0.1f))
        .append(engine::tweenScale(transform(), 1.0f, 0.1f));
}
