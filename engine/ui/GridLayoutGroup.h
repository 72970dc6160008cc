// Children in a grid of equal cells, row by row from the top-left: every child gets the cell size.
// The number of columns follows the width (Flexible), or is fixed, or follows a fixed number of rows.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    NAMED_ENUM_NESTED(Constraint, int, Flexible, FixedColumnCount, FixedRowCount)

    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 s) {
        cellSize_ = s;
        settingsChanged();
    }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 s) {
        spacing_ = s;
        settingsChanged();
    }
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint c) {
        constraint_ = c;
        settingsChanged();
    }
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int n) {
        constraintCount_ = n < 1 ? 1 : n;
        settingsChanged();
    }

    // The columns for the present children and width.
    int columnCount() const;
    void applyLayout() override;

    FIELDS_PRIVATE(LayoutGroup, cellSize, spacing, constraint, constraintCount)

private:
    int columnsFor(int childCount) const;
    Vec2 cellSize_{100, 100};
    Vec2 spacing_{};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
