// The coin orb that flies from a dead enemy to the money icon of the main screen: first straight along
// its own up direction, then along an arc that bends to one side, and at the icon it vanishes and
// makes the icon pulse.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class EnemyDieEffect : public engine::Component {
public:
    // Seconds of the straight first phase.
    float timeval = 0;
    FIELDS(engine::Component, timeval)

    int MarkNum() const { return markNum; }
    // The icon the orb flies to, in place of the money icon.
    void FlyTo(engine::SceneObject* icon) { moneyIcon_trans = icon; }

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void Arrive(engine::SceneObject& icon);

    float timer = 0;
    int markNum = 1;
    engine::Ref<engine::SceneObject> moneyIcon_trans;
};
