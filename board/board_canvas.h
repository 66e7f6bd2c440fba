// Where the board drawing paints: every pixel it colours in the off-screen copy (over the
// adapter's layout of it) also gets its pick id in the pick buffer. Whatever falls outside
// the 320 x 200 screen is left out.
#pragma once

#include <cstdint>
#include <span>

#include "board/offscreen_paint.h"
#include "board/pick_buffer.h"
#include "platform/cpu.h"
#include "platform/segment_access.h"
#include "video/board_ops.h"

namespace sixtyfour {

class BoardCanvas {
 public:
  static constexpr std::int16_t kWidth = 320;
  static constexpr std::int16_t kHeight = 200;

  BoardCanvas(Cpu& cpu, const DisplayGeometry& offscreen, const BoardOps& ops, const PickBuffer& pick_buffer)
      : paint_(cpu, offscreen, ops.OffscreenRows(), ops.Form()), ids_(cpu, pick_buffer.Segment()) {}

  // Every pixel of the off-screen copy := colour 0 (the pick buffer is cleared on its own).
  void ClearOffscreen() { paint_.Clear(); }

  // Pixels left..right of row y, both included: their paint, then their ids.
  void FillSpan(std::int16_t y, std::int16_t left, std::int16_t right, BoardSelector selector, std::uint8_t pick_id);
  // The spans in order, each as FillSpan paints it.
  void FillSpans(std::span<const PixelSpan> spans, BoardSelector selector, std::uint8_t pick_id);
  // Pixels (x, y) .. (x, y + rows - 1): their paint, then their ids.
  void PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector, std::uint8_t pick_id);
  // The columns in order, each as PaintColumn paints it.
  void PaintColumns(std::span<const ColumnRun> columns, BoardSelector selector, std::uint8_t pick_id);

 private:
  // Cuts the span or column to the screen; false when nothing of it is left.
  static bool OnScreen(PixelSpan& span);
  static bool OnScreen(ColumnRun& column);

  OffscreenPaint paint_;
  SegmentAccess ids_;  // the pick buffer's
};

}  // namespace sixtyfour
