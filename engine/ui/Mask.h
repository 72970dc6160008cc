// Clips the children to the rectangle of this object's graphic: they are drawn and hit by the pointer
// only inside it. With showMaskGraphic off the mask's own graphic is not drawn (it still catches the
// pointer, as the clipping shape).
#pragma once

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRole.h"

namespace engine {

class Mask : public Component {
public:
    Mask() { setRoleTag(static_cast<unsigned char>(UiRole::Clip)); }
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void setShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

    FIELDS_PRIVATE(Component, showMaskGraphic)

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
