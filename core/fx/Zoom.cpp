/*
 * Grows from zero to full size in 0.2 seconds; destroyTime counts from creation and so includes
 * the growth.
 */
#include "core/fx/Zoom.h"

#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"

REGISTER_COMPONENT(Zoom)

void Zoom::onCreate() {
    transform().setLocalScale({0, 0, 0});
    engine::tweenScale(transform(), 1.0f, 0.2f);
    world().destroy(&gameObject(), destroyTime);
}
