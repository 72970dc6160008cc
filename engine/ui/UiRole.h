// What a component class is to the interface walkers (hit test, layout, drawing): each interface base
// class sets its role when it is made, so the walkers read it instead of casting every component.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

enum class UiRole : unsigned char { None, Rect, Graphic, Group, Clip, Layout };

inline UiRole uiRoleOf(const Component& component) {
    return static_cast<UiRole>(component.roleTag());
}

}  // namespace engine
