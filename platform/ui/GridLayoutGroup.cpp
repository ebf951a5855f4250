/*
 * Lays children out in equal cells and reports the size such a grid wants. Arrange and
 * PreferredSize both ask GridShape for columns and rows, which come from the constraint or, for a
 * flexible grid, from the group's current rectangle. Arrange then trims the shape to the cells in
 * use, aligns that block inside the padding and hands each child to Place, with y counted
 * downwards from the top.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace {
// Rounds up, so a partly filled line counts: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
  const RectTransform* self = rectTransform();
  const Rect r = self != nullptr ? self->rect() : Rect{};
  const int n = std::max(count, 1);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = std::max(1, constraintCount);
      rows = CeilDiv(n, columns);
      return;
    case Constraint::FixedRowCount:
      rows = std::max(1, constraintCount);
      columns = CeilDiv(n, rows);
      return;
    case Constraint::Flexible:
      break;
  }
  if (startAxis == Axis::Horizontal) {
    const float inner = r.width - padding.left - padding.right;
    const float step = cellSize.x + spacing.x;
    // A line of k cells has k - 1 gaps, so one gap is added before dividing: inner 320, cell 100
    // and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps rounding from losing an exact
    // fit.
    columns = step > 0 ? std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step))) : 1;
    rows = CeilDiv(n, columns);
  } else {
    const float inner = r.height - padding.top - padding.bottom;
    const float step = cellSize.y + spacing.y;
    rows = step > 0 ? std::max(1, static_cast<int>(std::floor((inner + spacing.y + 0.001f) / step))) : 1;
    columns = CeilDiv(n, rows);
  }
}

void GridLayoutGroup::Arrange() {
  RectTransform* self = rectTransform();
  if (self == nullptr) return;
  const std::vector<RectTransform*> kids = LaidOutChildren();
  const int n = static_cast<int>(kids.size());
  if (n == 0) return;
  int columns = 1, rows = 1;
  GridShape(n, columns, rows);
  int perMain = 0, usedX = 0, usedY = 0;
  if (startAxis == Axis::Horizontal) {
    perMain = columns;
    // Alignment must see the occupied cells: 2 children in a 5-column shape make a block 2 wide.
    usedX = std::clamp(columns, 1, n);
    usedY = std::clamp(rows, 1, CeilDiv(n, perMain));
  } else {
    perMain = rows;
    usedY = std::clamp(rows, 1, n);
    usedX = std::clamp(columns, 1, CeilDiv(n, perMain));
  }
  const Rect r = self->rect();
  const Vec2 block{usedX * cellSize.x + (usedX - 1) * spacing.x, usedY * cellSize.y + (usedY - 1) * spacing.y};
  const Vec2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
  const Vec2 start{padding.left + (inner.x - block.x) * AlignX(), padding.top + (inner.y - block.y) * AlignY()};
  const bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool lower = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int x = 0, y = 0;
    if (startAxis == Axis::Horizontal) {
      x = i % perMain;
      y = i / perMain;
    } else {
      y = i % perMain;
      x = i / perMain;
    }
    // Mirrors within the used cells, so child 0 lands in the start corner.
    if (right) x = usedX - 1 - x;
    if (lower) y = usedY - 1 - y;
    Place(*kids[static_cast<size_t>(i)],
          {start.x + x * (cellSize.x + spacing.x), start.y + y * (cellSize.y + spacing.y)}, cellSize);
  }
}

Vec2 GridLayoutGroup::PreferredSize() const {
  const int n = static_cast<int>(LaidOutChildren().size());
  int columns = 1, rows = 1;
  GridShape(n, columns, rows);
  if (startAxis == Axis::Horizontal) {
    // Columns beyond the child count would only widen the result with empty cells.
    columns = std::clamp(columns, 1, std::max(n, 1));
    rows = std::max(1, CeilDiv(n, columns));
  } else {
    rows = std::clamp(rows, 1, std::max(n, 1));
    columns = std::max(1, CeilDiv(n, rows));
  }
  return {padding.left + padding.right + columns * cellSize.x + (columns - 1) * spacing.x,
          padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y};
}
