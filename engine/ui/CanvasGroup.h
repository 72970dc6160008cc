// Settings over a whole subtree: alpha multiplies every graphic below; interactable off makes every
// control below ignore the player; blocksRaycasts off lets the pointer pass through every graphic below.
// Groups nest: alphas multiply, and any group saying no wins. A disabled group has no effect.
#pragma once

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRole.h"

namespace engine {

class CanvasGroup : public Component {
public:
    CanvasGroup() { setRoleTag(static_cast<unsigned char>(UiRole::Group)); }
    float alpha() const { return alpha_; }
    void setAlpha(float v) { alpha_ = clamp01(v); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool v) { blocksRaycasts_ = v; }

    // The combined effect of the groups at and above an object.
    static float alphaAt(const SceneObject& object);
    static bool interactableAt(const SceneObject& object);
    static bool blocksRaycastsAt(const SceneObject& object);

    FIELDS_PRIVATE(Component, alpha, interactable, blocksRaycasts)

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
