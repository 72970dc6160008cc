/*
 * Finds a component's role by casting it against the interface base classes, and remembers the
 * answer per component type, so the casts run once for a class.
 */
#include "engine/ui/UiRole.h"

#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiRole uiRoleOf(const Component& c) {
    // Few classes meet here; a short list of known classes beats a hash.
    static std::vector<std::pair<const ComponentType*, UiRole>> known;
    const ComponentType* type = &c.componentType();
    for (const auto& [t, role] : known)
        if (t == type) return role;
    UiRole role = UiRole::None;
    // The first match wins, so a class that fits several bases takes the earliest role in this
    // chain.
    if (dynamic_cast<const RectTransform*>(&c))
        role = UiRole::Rect;
    else if (dynamic_cast<const Graphic*>(&c))
        role = UiRole::Graphic;
    else if (dynamic_cast<const CanvasGroup*>(&c))
        role = UiRole::Group;
    else if (dynamic_cast<const Mask*>(&c) || dynamic_cast<const RectMask2D*>(&c))
        role = UiRole::Clip;
    else if (dynamic_cast<const LayoutGroup*>(&c))
        role = UiRole::Layout;
    // None is remembered too, which spares classes without a role from being cast again.
    known.emplace_back(type, role);
    return role;
}

}  // namespace engine
