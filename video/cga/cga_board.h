// The board drawing's numbers on the CGA: selectors as 4-colour pixel values, the off-screen copy
// linear (80 bytes a row, four pixels a byte, its rows in the linear scanline table).
#pragma once

#include <cstdint>

#include "video/board_ops.h"

namespace sixtyfour {

class CgaBoard final : public BoardOps {
 public:
  CgaBoard(std::uint16_t data_segment, std::uint16_t offscreen_segment) : data_(data_segment), offscreen_(offscreen_segment) {}

  const BoardForm& Form() const override;
  OffscreenLayout Offscreen() const override;

 private:
  std::uint16_t data_;
  std::uint16_t offscreen_;
};

}  // namespace sixtyfour
