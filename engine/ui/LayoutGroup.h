// The base of layout groups: they place their active children (in child order) inside their own
// rectangle less the padding, with the block of children aligned by childAlignment. Children are
// pinned to the group's top-left corner. The layout step of every frame applies them; settings changed
// at run time show from then on (applyLayout places the children at once).
#pragma once

#include <vector>

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    const RectOffset& padding() const { return padding_; }
    void setPadding(RectOffset p) { padding_ = p; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor a) { childAlignment_ = a; }

    virtual void applyLayout() = 0;

    FIELDS_PRIVATE(Component, padding, childAlignment)

protected:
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
