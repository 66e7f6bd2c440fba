// Where the board drawing paints: every pixel it colours in the off-screen copy (over the
// adapter's layout of it) also gets its pick id in the pick buffer. Whatever falls outside
// the 320 x 200 screen is left out.
#pragma once

#include <cstdint>
#include <span>

#include "board/offscreen_paint.h"
#include "board/pick_buffer.h"
#include "platform/cpu.h"
#include "video/board_ops.h"

namespace sixtyfour {

class BoardCanvas {
 public:
  static constexpr std::int16_t kWidth = 320;
  static constexpr std::int16_t kHeight = 200;

  BoardCanvas(Cpu& cpu, const BoardOps& ops, PickBuffer& pick_buffer)
      : cpu_(cpu), paint_(cpu, ops.Offscreen(), ops.Form()), pick_buffer_(pick_buffer) {}

  // Every pixel of the off-screen copy := colour 0 (the pick buffer is cleared on its own).
  void ClearOffscreen() { paint_.Clear(); }

  // Pixels left..right of row y, both included.
  void FillSpan(std::int16_t y, std::int16_t left, std::int16_t right, BoardSelector selector, std::uint8_t pick_id);
  // The spans in order, each as FillSpan paints it (`spans` is left cut to the screen), as one
  // piece of straight code when nothing can happen before they all end, else one by one.
  void FillSpans(std::span<RowSpan> spans, BoardSelector selector, std::uint8_t pick_id);
  // Pixels (x, y) .. (x, y + rows - 1).
  void PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector, std::uint8_t pick_id);
  // The columns in order, each as PaintColumn paints it (`columns` is left cut to the screen), as
  // one piece of straight code when nothing can happen before they all end, else one by one.
  void PaintColumns(std::span<ColumnRun> columns, BoardSelector selector, std::uint8_t pick_id);

 private:
  // Cuts the span or column to the screen; false when nothing of it is left.
  static bool OnScreen(RowSpan& span);
  static bool OnScreen(ColumnRun& column);
  // The batch of FillSpans and PaintColumns, for either kind of run.
  template <typename Run>
  void PaintRuns(std::span<Run> runs, BoardSelector selector, std::uint8_t pick_id);
  // A run's paint and ids: the most their straight steps may cost, each its own step, inside
  // straight code.
  Nanoseconds Bound(const RowSpan& span) const;
  Nanoseconds Bound(const ColumnRun& column) const;
  void PaintAlone(const RowSpan& span, BoardSelector selector, std::uint8_t pick_id);
  void PaintAlone(const ColumnRun& column, BoardSelector selector, std::uint8_t pick_id);
  template <typename Ids>
  static void WriteIdsIn(Ids& ids, const RowSpan& span, std::uint8_t pick_id) {
    PickBuffer::WriteSpanIn<PlainCost::kCountedByBatch>(ids, span.y, span.left, span.right, pick_id);
  }
  template <typename Ids>
  static void WriteIdsIn(Ids& ids, const ColumnRun& column, std::uint8_t pick_id) {
    PickBuffer::WriteColumnIn<PlainCost::kCountedByBatch>(ids, column.x, column.y, column.rows, pick_id);
  }

  Cpu& cpu_;
  OffscreenPaint paint_;
  PickBuffer& pick_buffer_;
};

}  // namespace sixtyfour
