// Scales a set of rectangles, their placement included, from the 750-unit wide design to the canvas's
// width, once at the start.
#pragma once

#include <vector>

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

class UI_AdaptHelper : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> rects;
    FIELDS(engine::Component, rects)

protected:
    void onStart() override;
};
