// The board drawing's numbers on the EGA: selectors as 16-colour indexes, the off-screen copy in
// four planes (plane k at k x 8000, 40 bytes a row, its rows in the scanline table).
#pragma once

#include <cstdint>

#include "video/board_ops.h"

namespace sixtyfour {

class EgaBoard final : public BoardOps {
 public:
  EgaBoard(std::uint16_t data_segment, std::uint16_t offscreen_segment) : data_(data_segment), offscreen_(offscreen_segment) {}

  const BoardForm& Form() const override;
  OffscreenLayout Offscreen() const override;

 private:
  std::uint16_t data_;
  std::uint16_t offscreen_;
};

}  // namespace sixtyfour
