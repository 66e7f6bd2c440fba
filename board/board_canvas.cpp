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
  if (OnScreen(span)) PaintAlone(span, selector, pick_id);
}

Nanoseconds BoardCanvas::Bound(const RowSpan& span) const {
  return paint_.SpanBound(span.left, span.right) + PickBuffer::SpanCost(span.left, span.right);
}

Nanoseconds BoardCanvas::Bound(const ColumnRun& column) const {
  return paint_.ColumnBound(column.rows) + PickBuffer::ColumnCost(column.rows);
}

void BoardCanvas::PaintAlone(const RowSpan& span, BoardSelector selector, std::uint8_t pick_id) {
  paint_.FillSpan(span.y, span.left, span.right, selector);
  pick_buffer_.WriteSpan(span.y, span.left, span.right, pick_id);
}

void BoardCanvas::PaintAlone(const ColumnRun& column, BoardSelector selector, std::uint8_t pick_id) {
  paint_.PaintColumn(column.x, column.y, column.rows, selector);
  pick_buffer_.WriteColumn(column.x, column.y, column.rows, pick_id);
}

template <typename Run>
void BoardCanvas::PaintRuns(std::span<Run> runs, BoardSelector selector, std::uint8_t pick_id) {
  // Cut to the screen in place; a run moves down only where one before it was left out.
  std::size_t kept = 0;
  Nanoseconds bound = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (!OnScreen(runs[i])) continue;
    bound += Bound(runs[i]);
    if (kept != i) runs[kept] = runs[i];
    ++kept;
  }
  const std::span<const Run> on_screen = runs.first(kept);
  cpu_.Straight(bound, [&](auto& access) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(access)>, Cpu>) {
      // Something may happen among them: each run's paint and ids their own steps, straight where they can be.
      for (const Run& run : on_screen) PaintAlone(run, selector, pick_id);
    } else {
      // The runs' stores into plain bytes are counted here, once: what the bound (the sum of every
      // run's exact cost) leaves over once the accesses made one by one have charged their own.
      auto ids = access.InSegment(pick_buffer_.Segment());
      const Nanoseconds before = access.Spent();
      paint_.PaintIn<PlainCost::kCountedByBatch>(access, on_screen, selector, [&](const Run& run) { WriteIdsIn(ids, run, pick_id); });
      access.Charge(bound - (access.Spent() - before));
    }
  });
}

// Flattened: the paint, the pick ids and their accessors are compiled into the call, as one run.
[[gnu::flatten]] void BoardCanvas::FillSpans(std::span<RowSpan> spans, BoardSelector selector, std::uint8_t pick_id) {
  PaintRuns(spans, selector, pick_id);
}

void BoardCanvas::PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector, std::uint8_t pick_id) {
  ColumnRun column{x, y, rows};
  PaintColumns(std::span(&column, 1), selector, pick_id);
}

[[gnu::flatten]] void BoardCanvas::PaintColumns(std::span<ColumnRun> columns, BoardSelector selector, std::uint8_t pick_id) {
  PaintRuns(columns, selector, pick_id);
}

}  // namespace sixtyfour
