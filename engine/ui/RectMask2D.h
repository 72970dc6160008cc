// Clips the children to this object's rectangle, with no graphic needed (scroll view viewports).
#pragma once

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

class RectMask2D : public Component {
public:
    FIELDS_NONE(Component)
};

}  // namespace engine
