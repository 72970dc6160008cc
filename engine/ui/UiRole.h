// What a component class is to the interface walkers (hit test, layout), worked out once per class:
// a dynamic cast per component on every walk would cost more than the rest of the walk.
#pragma once

namespace engine {

class Component;

enum class UiRole : unsigned char { None, Rect, Graphic, Group, Clip, Layout };

UiRole uiRoleOf(const Component& component);

}  // namespace engine
