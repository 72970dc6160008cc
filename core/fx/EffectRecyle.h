// Added to every effect instance the effect manager makes: tracks a node (or stays where it was put)
// for its show time of game time, then hands the instance back to the manager's pool.
#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class EffectRecyle : public engine::Component {
public:
    float delay = 0;
    // A copy of followTrans for inspection.
    engine::Ref<engine::SceneObject> DisplayFollow;
    // Empty once the tracked node is destroyed: the effect then stays where it was.
    engine::Ref<engine::SceneObject> followTrans;
    engine::Vec3 offset;
    bool alive = false;
    float Timer = 0;

    const std::string& effect_identity() const { return effect_identity_; }
    engine::Vec3 localEuler() const { return localEuler_; }
    engine::Vec3 localScale() const { return localScale_; }

    void InitEffect(std::string effect_id, float show_time);
    // Puts back the rotation and scale the instance had when it was made.
    void ResetLocalParams();
    void SetfollowTrans(engine::SceneObject* trans);
    // Moves onto the tracked node plus the offset (in world space), when there still is one.
    void Follow();

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    std::string effect_identity_;
    engine::Vec3 localEuler_;
    engine::Vec3 localScale_{1, 1, 1};
};
