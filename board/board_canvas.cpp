#include "board/board_canvas.h"

#include <algorithm>
#include <type_traits>

namespace sixtyfour {

bool BoardCanvas::OnScreen(RowSpan& span) {
  if (span.y < 0 || span.y >= kHeight) return false;
  span.left = std::max<std::int16_t>(span.left, 0);
  span.right = std::min<std::int16_t>(span.right, kWidth - 1);
  return span.left <= span.right;
}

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
  RowSpan span{y, left, right};
  if (!OnScreen(span)) return;
  paint_.FillSpan(span.y, span.left, span.right, selector);
  pick_buffer_.WriteSpan(span.y, span.left, span.right, pick_id);
}

// Flattened: the paint, the pick ids and their accessors are compiled into the call, as one run.
[[gnu::flatten]] void BoardCanvas::FillSpans(std::span<RowSpan> spans, BoardSelector selector, std::uint8_t pick_id) {
  std::size_t kept = 0;
  Nanoseconds bound = 0;
  for (RowSpan span : spans) {
    if (!OnScreen(span)) continue;
    bound += paint_.SpanBound(span.left, span.right) + PickBuffer::SpanCost(span.left, span.right);
    spans[kept++] = span;
  }
  const std::span<const RowSpan> on_screen = spans.first(kept);
  cpu_.Straight(bound, [&](auto& access) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(access)>, Cpu>) {
      // Something may happen among them: each span its own step, straight where it can be.
      for (const RowSpan& span : on_screen) {
        paint_.FillSpan(span.y, span.left, span.right, selector);
        pick_buffer_.WriteSpan(span.y, span.left, span.right, pick_id);
      }
    } else {
      auto ids = access.InSegment(pick_buffer_.Segment());
      paint_.PaintIn(access, on_screen, selector,
                         [&](const RowSpan& span) { PickBuffer::WriteSpanIn(ids, span.y, span.left, span.right, pick_id); });
    }
  });
}

void BoardCanvas::PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector, std::uint8_t pick_id) {
  ColumnRun column{x, y, rows};
  PaintColumns(std::span(&column, 1), selector, pick_id);
}

// Flattened like FillSpans.
[[gnu::flatten]] void BoardCanvas::PaintColumns(std::span<ColumnRun> columns, BoardSelector selector, std::uint8_t pick_id) {
  std::size_t kept = 0;
  Nanoseconds bound = 0;
  for (ColumnRun column : columns) {
    if (!OnScreen(column)) continue;
    bound += paint_.ColumnBound(column.rows) + PickBuffer::ColumnCost(column.rows);
    columns[kept++] = column;
  }
  const std::span<const ColumnRun> on_screen = columns.first(kept);
  cpu_.Straight(bound, [&](auto& access) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(access)>, Cpu>) {
      // Something may happen among them: each column's paint and ids their own steps, straight where they can be.
      for (const ColumnRun& column : on_screen) {
        paint_.PaintColumn(column.x, column.y, column.rows, selector);
        pick_buffer_.WriteColumn(column.x, column.y, column.rows, pick_id);
      }
    } else {
      auto ids = access.InSegment(pick_buffer_.Segment());
      paint_.PaintIn(access, on_screen, selector, [&](const ColumnRun& column) {
        PickBuffer::WriteColumnIn(ids, column.x, column.y, column.rows, pick_id);
      });
    }
  });
}

}  // namespace sixtyfour
