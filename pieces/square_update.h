// Service 5: one square of the board array set to a piece code, for a promotion, a set-up or an
// undo; a piece put on an empty square is drawn at once, a replaced one is left to service 24.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "pieces/carried_piece.h"
#include "platform/cpu.h"
#include "video/animation_pages.h"
#include "video/screen.h"

namespace sixtyfour {

struct SquareUpdateParts {
  Cpu& cpu;
  Screen& screen;
  AnimationPages& pages;
  Board& board;
  CarriedPiece& carried;
};

class SquareUpdate {
 public:
  explicit SquareUpdate(const SquareUpdateParts& parts) : p_(parts) {}

  // BL = `square`, CL = `negated_code` (the square receives -CL), DL = `show_flag`; the result
  // byte (1: the square held a piece and nothing was drawn) at `out`.
  void SetSquare(std::uint8_t square, std::uint8_t negated_code, std::uint8_t show_flag, FarPtr out);

 private:
  // Changes the board; whether the square held a piece before, or nothing when nothing changed.
  std::optional<bool> Change(std::uint8_t square, std::int8_t code);

  SquareUpdateParts p_;
};

}  // namespace sixtyfour
