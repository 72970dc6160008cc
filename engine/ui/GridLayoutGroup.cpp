/*
 * Picks a column count, aligns the whole block of cells inside the padded area, then places each
 * child by its index. The public column query and the layout share columnsFor, so they agree for
 * the same children and width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REGISTER_COMPONENT(GridLayoutGroup)

int GridLayoutGroup::columnsFor(int childCount) const {
    // Kept at 1 or more because it is a divisor below.
    const int count = std::max(1, constraintCount_);
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            return count;
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows need 3 columns.
            return std::max(1, (childCount + count - 1) / count);
        case Constraint::Flexible:
            break;
    }
    // n cells take n - 1 gaps, so one spacing is added to the width before dividing: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
    const RectTransform* own = ownRect();
    const float inner = own ? own->rect().width - static_cast<float>(padding().horizontal()) : 0;
    const float step = cellSize_.x + spacing_.x;
    // No width can be divided by such a step, so all children share one row.
    if (step <= 0) return std::max(1, childCount);
    // A little slack so that a width made for exactly n cells holds n.
    return std::max(1, static_cast<int>(std::floor((inner + spacing_.x + 0.001f) / step)));
}

int GridLayoutGroup::columnCount() const {
    return columnsFor(static_cast<int>(layoutChildren().size()));
}

void GridLayoutGroup::applyLayout() {
    RectTransform* own = ownRect();
    if (!own) return;
    const std::vector<RectTransform*> children = layoutChildren();
    if (children.empty()) return;
    const int n = static_cast<int>(children.size());
    const int columns = columnsFor(n);
    // With fewer children than columns, only the cells in use are aligned, not the empty ones.
    const int usedColumns = std::min(columns, n);
    const int rows = (n + columns - 1) / columns;
    const Rect area = own->rect();
    const RectOffset& pad = padding();
    const Vec2 align = anchorFractionsFromTopLeft(childAlignment());
    const float blockWidth = usedColumns * cellSize_.x + (usedColumns - 1) * spacing_.x;
    const float blockHeight = rows * cellSize_.y + (rows - 1) * spacing_.y;
    const float startX = static_cast<float>(pad.left) +
                         (area.width - static_cast<float>(pad.horizontal()) - blockWidth) * align.x;
    const float startY = static_cast<float>(pad.top) +
                         (area.height - static_cast<float>(pad.vertical()) - blockHeight) * align.y;
    for (int i = 0; i < n; ++i) {
        const int column = i % columns, row = i / columns;
        // A last row that is not full starts at startX like the others; it is not aligned on its
        // own.
        place(*children[static_cast<size_t>(i)], startX + column * (cellSize_.x + spacing_.x),
              startY + row * (cellSize_.y + spacing_.y), cellSize_.x, cellSize_.y);
    }
}

}  // namespace engine
