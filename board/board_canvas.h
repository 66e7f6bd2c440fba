// Where the board drawing paints: every pixel it colours in the off-screen copy (through the
// adapter's board operations) also gets its pick id in the pick buffer. Whatever falls outside
// the 320 x 200 screen is left out.
#pragma once

#include <cstdint>

#include "pieces/pick_buffer.h"
#include "video/board_ops.h"

namespace sixtyfour {

class BoardCanvas {
 public:
  static constexpr std::int16_t kWidth = 320;
  static constexpr std::int16_t kHeight = 200;

  BoardCanvas(BoardOps& ops, PickBuffer& pick_buffer) : ops_(ops), pick_buffer_(pick_buffer) {}

  // Pixels left..right of row y, both included.
  void FillSpan(std::int16_t y, std::int16_t left, std::int16_t right, BoardSelector selector, std::uint8_t pick_id);
  // Pixels (x, y) .. (x, y + rows - 1).
  void PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector, std::uint8_t pick_id);

 private:
  BoardOps& ops_;
  PickBuffer& pick_buffer_;
};

}  // namespace sixtyfour
