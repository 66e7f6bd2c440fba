// Service 28: lifting the piece the last pick names, carrying it with the pointer one frame per
// vertical retrace until the left button is let go, and putting it down on the square under it
// (or back on its own square when it is dropped beside the board).
#pragma once

#include <cstdint>

#include "board/board.h"
#include "input/pointer.h"
#include "platform/cpu.h"
#include "pieces/carried_piece.h"
#include "pieces/picking.h"
#include "pieces/piece_drawing.h"
#include "video/animation_pages.h"
#include "video/screen.h"

namespace sixtyfour {

struct DragParts {
  Cpu& cpu;
  Screen& screen;
  AnimationPages& pages;
  Board& board;
  Pointer& pointer;
  Picking& picking;
  PieceDrawing& drawing;
  CarriedPiece& carried;
};

class Drag {
 public:
  explicit Drag(const DragParts& parts) : p_(parts) {}

  // Service 28 with BL = `square`: nothing when the board array holds 0 there; otherwise the lift
  // (and, while the left button is held, the drag), and the target square's low byte at `out`.
  void LiftAndDrag(std::uint8_t square, FarPtr out);

 private:
  void Lift();
  void Run(std::uint16_t lifted, std::int8_t code, Point anchor);
  void Drop(std::uint16_t lifted, std::int8_t code);

  DragParts p_;
};

}  // namespace sixtyfour
