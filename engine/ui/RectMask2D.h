// Clips the children to this object's rectangle, with no graphic needed (scroll view viewports).
#pragma once

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRole.h"

namespace engine {

class RectMask2D : public Component {
public:
    RectMask2D() { setRoleTag(static_cast<unsigned char>(UiRole::Clip)); }
    FIELDS_NONE(Component)
};

}  // namespace engine
