#pragma once
// Children in cells of one size, filled row by row (or column by column) from a corner.
// The column or row count is fixed by the constraint, or as many as fit the width (height).
#include "platform/ui/LayoutGroup.h"

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing{};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Arrange() override;
  Vec2 PreferredSize() const override;
  // Columns and rows for `count` children in the group's current rectangle.
  void GridShape(int count, int& columns, int& rows) const;
};
