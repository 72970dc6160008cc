// Lays a control (an effect) over another object of the interface. Placed by its anchored position,
// which its rectangle keeps when it is shown again (a world position set on a hidden rectangle is undone
// by its next placement).
#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

inline void placeOver(engine::RectTransform& effect, const engine::SceneObject& target) {
    const engine::RectTransform* parent = effect.parentRect();
    if (!parent) return;
    const engine::Vec3 local = parent->transform().inverseTransformPoint(target.transform().position());
    const engine::Rect area = parent->rect();
    const engine::Vec2 anchor{area.x + effect.anchorMin().x * area.width,
                              area.y + effect.anchorMin().y * area.height};
    effect.setAnchoredPosition({local.x - anchor.x, local.y - anchor.y});
}
