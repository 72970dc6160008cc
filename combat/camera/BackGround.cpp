/*
 * Recycles scenery segments by setting their world z from the result of one ray per late update. A
 * hit on a new segment lays out its neighbours, while a miss can gather the layer at the hero.
 * curBg links the two: it prevents a new layout while the same segment is hit, and clearing it
 * after a miss allows one again.
 */
#include "combat/camera/BackGround.h"

#include "combat/battle/BattleManager.h"
#include "combat/camera/CameraFellow.h"
#include "combat/fighter/CControler.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(BackGround)

namespace {
constexpr float kProbeLength = 1000;

void MoveAlongZ(engine::SceneObject& segment, float z) {
    const engine::Vec3 p = segment.transform().position();
    segment.transform().setPosition({p.x, p.y, z});
}
}  // namespace

void BackGround::onStart() {
    // A follower assigned beforehand takes precedence over the main camera's.
    if (CameraFellow) return;
    if (engine::Camera* camera = engine::Camera::main())
        CameraFellow = camera->getComponent<::CameraFellow>();
}

void BackGround::onLateUpdate() {
    const ::CameraFellow* follower = CameraFellow.get();
    if (!follower) {
        if (!reportedNoFollower_)
            engine::Log::warning("BackGround " + gameObject().path() + " has no camera to follow");
        reportedNoFollower_ = true;
        return;
    }
    hit = engine::Physics::raycast(follower->targetPos, {-1, 0, 0}, kProbeLength, layMask);
    engine::SceneObject* found = hit ? hit->gameObject() : nullptr;
    if (!found) {
        OnMiss();
        return;
    }
    if (found->compareTag("Background") && found != curBg.get()) OnHit(*found);
}

void BackGround::OnMiss() {
    const int front = engine::LayerMask::nameToLayer(kFrontBgName);
    // The mask must be exactly the front layer's bit, 256 for layer 8; a mask with further layers
    // does not gather. The negative check comes first because a shift by a negative count is
    // undefined.
    if (front < 0 || layMask.value != (1 << front)) return;
    if (!BattleManager::HasInstance()) return;
    const CControler* hero = BattleManager::Instance()->playerCtl.get();
    if (!hero) return;
    const float z = hero->transform().position().z;
    for (const auto& segment : sceneBackground)
        if (engine::SceneObject* s = segment.get()) MoveAlongZ(*s, z);
    curBg = nullptr;
}

void BackGround::OnHit(engine::SceneObject& segment) {
    curBg = &segment;
    const float z = segment.transform().position().z;
    int placed = 0;
    for (const auto& other : sceneBackground) {
        engine::SceneObject* s = other.get();
        if (!s || s->name() == segment.name()) continue;
        // With the hit segment at z 100 and distance 18.4, the first other segment goes to 81.6
        // and the second to 118.4. Further ones stay where they are.
        if (placed == 0) MoveAlongZ(*s, z - distance);
        if (placed == 1) MoveAlongZ(*s, z + distance);
        if (++placed == 2) break;
    }
}
