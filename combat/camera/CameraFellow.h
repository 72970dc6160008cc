// Moves its camera along z after the fight: the middle of the duel, kept within maxTargetDistance of
// the hero (and back on the hero once it is dead), or one fighter's root bone (the skill preview).
// The camera keeps its x and y and closes on the followed point at lerpSpeed per second of game time;
// a shake rides on the view, not on the object moved here.
#pragma once

#include "combat/fighter/CControler.h"
#include "engine/base/Enum.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CameraFellow : public engine::Component {
public:
    NAMED_ENUM_NESTED(FollowType, int, ByPCAndEnemy = 0, Fellow = 1)

    // The followed point, also the probe point of the scenery layers.
    engine::Vec3 targetPos{};
    float lerpSpeed = 5;
    float maxTargetDistance = 3;
    FollowType followType = FollowType::ByPCAndEnemy;
    engine::Ref<CControler> FollowControler;
    FIELDS(engine::Component, targetPos, lerpSpeed, maxTargetDistance, followType, FollowControler)

protected:
    void onLateUpdate() override;

private:
    // False when there is nothing to follow this frame.
    bool FindTarget();
};
