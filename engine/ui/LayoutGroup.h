// The base of layout groups: they place their active children (in child order) inside their own
// rectangle less the padding, with the block of children aligned by childAlignment. Children are
// pinned to the group's top-left corner. The layout step applies them in the frame after something
// they depend on changed; settings changed at run time show from then on (applyLayout places the
// children at once).
#pragma once

#include <vector>

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiRole.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    LayoutGroup() { setRoleTag(static_cast<unsigned char>(UiRole::Layout)); }
    const RectOffset& padding() const { return padding_; }
    void setPadding(RectOffset p) {
        padding_ = p;
        settingsChanged();
    }
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor a) {
        childAlignment_ = a;
        settingsChanged();
    }

    virtual void applyLayout() = 0;

    FIELDS_PRIVATE(Component, padding, childAlignment)

protected:
    void onEnable() override { settingsChanged(); }
    void onDisable() override { settingsChanged(); }
    // Has the next layout step place the children again.
    void settingsChanged();
    // The children that take part: active, with a rectangle.
    std::vector<RectTransform*> layoutChildren() const;
    RectTransform* ownRect() const;
    // Puts a child's top-left corner at (x, y) from the group's top-left corner (y grows downwards).
    static void place(RectTransform& child, float x, float y, float width, float height);

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
