/*
 * Lays the children out in two passes: the first adds up their sizes and gaps, the second places
 * them one after another from the aligned start. One flag, vertical_, picks the axis the line runs
 * along.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::applyLayout() {
    RectTransform* own = ownRect();
    if (!own) return;
    const std::vector<RectTransform*> children = layoutChildren();
    const Rect area = own->rect();
    const RectOffset& pad = padding();
    const Vec2 align = anchorFractionsFromTopLeft(childAlignment());
    const float innerWidth = area.width - static_cast<float>(pad.horizontal());
    const float innerHeight = area.height - static_cast<float>(pad.vertical());

    // Read once before any child is placed, so both passes work from the same numbers.
    std::vector<Vec2> sizes;
    sizes.reserve(children.size());
    float line = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        sizes.push_back(children[i]->rect().size());
        // Spacing counts only between children: sizes 50 and 30 with spacing 10 make a line of 90.
        line += (vertical_ ? sizes.back().y : sizes.back().x) + (i > 0 ? spacing_ : 0);
    }
    // The line is aligned as a whole along its axis; each child on its own across it.
    float along = vertical_ ? static_cast<float>(pad.top) + (innerHeight - line) * align.y
                            : static_cast<float>(pad.left) + (innerWidth - line) * align.x;
    for (size_t i = 0; i < children.size(); ++i) {
        const Vec2 size = sizes[i];
        if (vertical_) {
            // With left padding 10, inner width 200, a child 50 wide and align.x 0.5, x is 10 + 75
            // = 85. A child wider than the inner width gets a negative offset and sticks out by
            // the same fraction.
            const float x = static_cast<float>(pad.left) + (innerWidth - size.x) * align.x;
            place(*children[i], x, along, size.x, size.y);
            along += size.y + spacing_;
        } else {
            const float y = static_cast<float>(pad.top) + (innerHeight - size.y) * align.y;
            place(*children[i], along, y, size.x, size.y);
            along += size.x + spacing_;
        }
    }
}

}  // namespace engine
