// The board drawing on the EGA: selectors as 16-colour indexes, spans and strip columns painted
// into the four planes of the off-screen copy (plane k at k x 8000, 40 bytes a row).
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "video/board_ops.h"
#include "video/ega/ega_screen.h"

namespace sixtyfour {

class EgaBoard final : public BoardOps {
 public:
  EgaBoard(Cpu& cpu, EgaScreen& screen, std::uint16_t offscreen_segment)
      : cpu_(cpu), screen_(screen), offscreen_(offscreen_segment) {}

  const BoardForm& Form() const override;
  void ClearOffscreen() override;
  void FillSpan(std::int16_t y, std::int16_t left, std::int16_t right, BoardSelector selector) override;
  void PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector) override;

 private:
  Cpu& cpu_;
  EgaScreen& screen_;
  std::uint16_t offscreen_;
};

}  // namespace sixtyfour
