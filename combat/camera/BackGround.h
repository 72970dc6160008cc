// One scrolling scenery layer: a row of segments (objects tagged "Background", told apart by name,
// `distance` long along z) kept under the camera. Each frame a ray from the camera follower's point
// looks along -x for the segment under it; when that segment changes, the other segments move to its
// two sides, so the scenery never ends. The front layer ("FrontBG") that finds nothing gathers its
// segments at the hero, to be laid out again at the next hit.
#pragma once

#include <optional>
#include <vector>

#include "combat/camera/CameraFellow.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class BackGround : public engine::Component {
public:
    // The layer of the front scenery.
    static constexpr int kFrontBgLayer = 8;
    static constexpr const char* kFrontBgName = "FrontBG";

    engine::Ref<::CameraFellow> CameraFellow;
    std::vector<engine::Ref<engine::SceneObject>> sceneBackground;
    float distance = 18.4f;
    engine::LayerMask layMask;
    FIELDS(engine::Component, CameraFellow, sceneBackground, distance, layMask)

    // The segment found under the probe last time, or null.
    engine::SceneObject* currentSegment() const { return curBg.get(); }

protected:
    void onStart() override;
    void onLateUpdate() override;

private:
    void OnMiss();
    void OnHit(engine::SceneObject& segment);

    engine::Ref<engine::SceneObject> curBg;
    std::optional<engine::RaycastHit> hit;
    bool reportedNoFollower_ = false;
};
