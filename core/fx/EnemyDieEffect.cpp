#include "core/fx/EnemyDieEffect.h"

#include <algorithm>
#include <cmath>

#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"

REGISTER_COMPONENT(EnemyDieEffect)

namespace {

// Turns from `from` towards `to` by the fraction t of the angle between them, the length moving the
// same fraction of the way (a spherical interpolation of vectors).
engine::Vec3 slerp(engine::Vec3 from, engine::Vec3 to, float t) {
    const float la = from.length();
    const float lb = to.length();
    if (la < 1e-6f || lb < 1e-6f) return from + (to - from) * t;
    const engine::Vec3 a = from / la;
    const engine::Vec3 b = to / lb;
    const float cosAngle = std::clamp(engine::Vec3::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    engine::Vec3 axis = engine::Vec3::cross(a, b);
    if (axis.length() < 1e-6f) {
        if (cosAngle > 0) return (a + (b - a) * t).normalized() * (la + (lb - la) * t);
        // Opposite directions: any axis across them will do.
        axis = engine::Vec3::cross(a, std::fabs(a.x) < 0.9f ? engine::Vec3{1, 0, 0} : engine::Vec3{0, 1, 0});
    }
    const engine::Vec3 k = axis.normalized();
    const float turn = angle * t;
    const engine::Vec3 dir = a * std::cos(turn) + engine::Vec3::cross(k, a) * std::sin(turn) +
                             k * (engine::Vec3::dot(k, a) * (1 - std::cos(turn)));
    return dir * (la + (lb - la) * t);
}

}  // namespace

void EnemyDieEffect::onCreate() {
    if (UIBase* main = UIMgr::Instance()->FindUI<UIBase>("UI_Main"))
        moneyIcon_trans = main->gameObject().find("Money/money_icon");
}

void EnemyDieEffect::onStart() {
    float angle = std::fmod(transform().eulerAngles().z, 360.0f);
    if (angle < 0) angle += 360;
    markNum = angle <= 180 ? 1 : -1;
}

void EnemyDieEffect::onUpdate() {
    engine::SceneObject* icon = moneyIcon_trans.get();
    if (!icon) {
        // Nowhere to fly to (no main screen, or it went away): the orb just goes.
        world().destroy(&gameObject());
        return;
    }
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    if (timer < timeval) {
        timer += dt;
        // The up direction taken once more in the orb's own turned frame.
        t.setPosition(t.position() + t.rotation() * (t.up() * (4 * dt)));
        return;
    }
    const engine::Vec3 p = t.position();
    const engine::Vec3 m = icon->transform().position();
    const engine::Vec3 centre = (p + m) * 0.5f - engine::Vec3{2.0f * static_cast<float>(markNum), 0, 0};
    t.setPosition(centre + slerp(p - centre, m - centre, 0.2f));
    if (engine::Vec3::distance(t.position(), m) <= 1) Arrive(*icon);
}

void EnemyDieEffect::Arrive(engine::SceneObject& icon) {
    world().destroy(&gameObject());
    engine::Transform& iconTransform = icon.transform();
    engine::tweenScale(iconTransform, 1.2f, 0.2f)
        .onComplete([target = engine::Ref<engine::SceneObject>(&icon)] {
            if (target) engine::tweenScale(target->transform(), 1.0f, 0.1f);
        });
}
