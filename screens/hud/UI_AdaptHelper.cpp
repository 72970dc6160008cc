/*
 * Multiplies the scale and anchored position of the listed rectangles by one factor: a canvas 1125
 * wide gives 1.5, so a position of 100 becomes 150.
 */
#include "screens/hud/UI_AdaptHelper.h"

#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(UI_AdaptHelper)

namespace {
constexpr float kDesignWidth = 750;
}

void UI_AdaptHelper::onStart() {
    const float factor = UIMgr::Instance()->canvasWidth / kDesignWidth;
    for (const auto& ref : rects) {
        engine::RectTransform* rect = ref.get();
        if (!rect) continue;
        // Both values are changed in place, so a second run would apply the factor again.
        rect->transform().setLocalScale(rect->transform().localScale() * factor);
        rect->setAnchoredPosition(rect->anchoredPosition() * factor);
    }
}
