/*
 * Clips each span or column to the screen, then writes the same pixels twice: colours through the
 * off-screen paint, ids into the pick buffer. The list versions go through the single ones, so
 * each item is clipped on its own.
 */
#include "board/board_canvas.h"

#include <algorithm>

namespace sixtyfour {

// A row off the screen fails outright; otherwise -5..400 becomes 0..319, while 330..340 turns into
// 330..319 and is refused.
bool BoardCanvas::OnScreen(PixelSpan& span) {
  if (span.y < 0 || span.y >= kHeight) return false;
  span.left = std::max<std::int16_t>(span.left, 0);
  span.right = std::min<std::int16_t>(span.right, kWidth - 1);
  return span.left <= span.right;
}

// With y = -3 and 10 rows, screen rows 0..6 remain, so y becomes 0 and rows 7; a column of zero
// rows is refused.
bool BoardCanvas::OnScreen(ColumnRun& column) {
  if (column.x < 0 || column.x >= kWidth) return false;
  const std::int16_t top = std::max<std::int16_t>(column.y, 0);
  const std::int16_t bottom = std::min<std::int16_t>(static_cast<std::int16_t>(column.y + column.rows - 1), kHeight - 1);
  if (top > bottom) return false;
  column.y = top;
  column.rows = static_cast<std::uint8_t>(bottom - top + 1);
  return true;
}

void BoardCanvas::FillSpan(std::int16_t y, std::int16_t left, std::int16_t right, BoardSelector selector,
                           std::uint8_t pick_id) {
  PixelSpan span{y, left, right};
  if (!OnScreen(span)) return;
  paint_.FillSpan(span, selector);
  ids_.Fill(PickBuffer::OffsetOf(span.left, span.y), pick_id, static_cast<std::uint16_t>(span.right - span.left + 1));
}

void BoardCanvas::FillSpans(std::span<const PixelSpan> spans, BoardSelector selector, std::uint8_t pick_id) {
  for (const PixelSpan& span : spans) FillSpan(span.y, span.left, span.right, selector, pick_id);
}

void BoardCanvas::PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector, std::uint8_t pick_id) {
  ColumnRun column{x, y, rows};
  if (!OnScreen(column)) return;
  paint_.PaintColumn(column, selector);
  // Stepping by the buffer's width puts each id one row further down.
  ids_.FillColumn(PickBuffer::OffsetOf(column.x, column.y), pick_id, column.rows, PickBuffer::kWidth);
}

void BoardCanvas::PaintColumns(std::span<const ColumnRun> columns, BoardSelector selector, std::uint8_t pick_id) {
  for (const ColumnRun& column : columns) PaintColumn(column.x, column.y, column.rows, selector, pick_id);
}

}  // namespace sixtyfour
