/*
 * Works out the followed point in each late update and then moves the camera part of the way to
 * it. FindTarget stores the point in targetPos, from which BackGround also casts its ray. Without
 * a target both the point and the camera stay as they were.
 */
#include "combat/camera/CameraFellow.h"

#include <algorithm>
#include <cmath>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT(CameraFellow)

namespace {

// The root bone's world position; a fighter without a model yet is followed by its own position.
engine::Vec3 RootPosition(const CControler& fighter) {
    if (const engine::SceneObject* bone = fighter.rootBone.get()) return bone->transform().position();
    return fighter.transform().position();
}

}  // namespace

bool CameraFellow::FindTarget() {
    if (followType == FollowType::Fellow) {
        const CControler* followed = FollowControler.get();
        if (!followed || followed->isDestroyPending()) return false;
        targetPos = RootPosition(*followed);
        return true;
    }
    if (!BattleManager::HasInstance()) return false;
    const BattleManager& battle = *BattleManager::Instance();
    const CControler* hero = battle.playerCtl.get();
    const CControler* enemy = battle.currentTargetEnemy.get();
    if (!hero || !enemy || hero->isDestroyPending() || enemy->isDestroyPending()) return false;
    const engine::Vec3 heroRoot = RootPosition(*hero);
    engine::Vec3 point = (RootPosition(*enemy) + heroRoot) * 0.5f;
    const engine::Vec3 heroAt = hero->transform().position();
    // The limit applies to the midpoint, not to the gap between the fighters. With the hero at 0,
    // the enemy at 10 and a limit of 3, the midpoint 5 is replaced by 3 in the hero's forward
    // direction.
    if (std::fabs(point.z - heroAt.z) > maxTargetDistance)
        point.z = heroRoot.z + maxTargetDistance * hero->CForward().z;
    // Comes last so that a dead hero overrides both the midpoint and the limit.
    if (const CStatus* status = hero->Status(); status && status->curHealth() <= 0) point.z = heroAt.z;
    targetPos = point;
    return true;
}

void CameraFellow::onLateUpdate() {
    if (!FindTarget()) return;
    engine::Transform& t = transform();
    const engine::Vec3 at = t.position();
    // At speed 5 a frame of 0.02 s covers a tenth of the remaining way. A frame of 0.3 s would
    // give 1.5, and the clamp stops it from overshooting.
    const float step = std::clamp(lerpSpeed * world().clock().deltaTime(), 0.0f, 1.0f);
    t.setPosition({at.x, at.y, at.z + (targetPos.z - at.z) * step});
}
