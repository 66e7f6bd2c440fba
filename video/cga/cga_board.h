// The board drawing on the CGA: selectors as 4-colour pixel values, spans and strip columns
// painted into the linear off-screen copy (80 bytes a row, four pixels a byte).
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "video/board_ops.h"
#include "video/cga/cga_screen.h"

namespace sixtyfour {

class CgaBoard final : public BoardOps {
 public:
  CgaBoard(Cpu& cpu, CgaScreen& screen, std::uint16_t offscreen_segment)
      : cpu_(cpu), screen_(screen), offscreen_(offscreen_segment) {}

  const BoardForm& Form() const override;
  void ClearOffscreen() override;
  void FillSpan(std::int16_t y, std::int16_t left, std::int16_t right, BoardSelector selector) override;
  void PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector) override;

 private:
  Cpu& cpu_;
  CgaScreen& screen_;
  std::uint16_t offscreen_;
};

}  // namespace sixtyfour
