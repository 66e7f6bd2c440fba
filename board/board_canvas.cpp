#include "board/board_canvas.h"

#include <algorithm>

namespace sixtyfour {

void BoardCanvas::FillSpan(std::int16_t y, std::int16_t left, std::int16_t right, BoardSelector selector,
                           std::uint8_t pick_id) {
  if (y < 0 || y >= kHeight) return;
  left = std::max<std::int16_t>(left, 0);
  right = std::min<std::int16_t>(right, kWidth - 1);
  if (left > right) return;
  paint_.FillSpan(y, left, right, selector);
  pick_buffer_.WriteSpan(y, left, right, pick_id);
}

void BoardCanvas::PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector,
                              std::uint8_t pick_id) {
  if (x < 0 || x >= kWidth) return;
  const std::int16_t top = std::max<std::int16_t>(y, 0);
  const std::int16_t bottom = std::min<std::int16_t>(static_cast<std::int16_t>(y + rows - 1), kHeight - 1);
  if (top > bottom) return;
  paint_.PaintColumn(x, top, static_cast<std::uint8_t>(bottom - top + 1), selector);
  pick_buffer_.WriteColumn(x, top, static_cast<std::int16_t>(bottom - top + 1), pick_id);
}

}  // namespace sixtyfour
