// Service 25: a piece slid along a path of squares, leg after leg, two pixels along the longer
// axis a frame, the piece jumped over in draughts removed, and the board redrawn once at the end.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "input/pointer.h"
#include "pieces/carried_piece.h"
#include "board/pick_buffer.h"
#include "pieces/picking.h"
#include "pieces/piece_drawing.h"
#include "platform/cpu.h"
#include "platform/segment_access.h"
#include "video/animation_pages.h"
#include "video/screen.h"

namespace sixtyfour {

struct MoveParts {
  Cpu& cpu;
  std::uint16_t data_segment;
  Screen& screen;
  AnimationPages& pages;
  Board& board;
  Pointer& pointer;
  PickBuffer& pick_buffer;
  Picking& picking;
  PieceDrawing& drawing;
  CarriedPiece& carried;
};

class MoveAnimation {
 public:
  explicit MoveAnimation(const MoveParts& parts) : p_(parts), data_(parts.cpu, parts.data_segment) {}

  // Service 25 with the host's path string at `path`: copied into the move path buffer, then the
  // piece on its first square moved along it.
  void MovePiece(FarPtr path);

 private:
  // The path's length (squares before the NUL) when it may run: a NUL within the buffer and an
  // anchor point for every square.
  std::optional<std::uint16_t> CopyPath(FarPtr path);
  std::uint8_t PathSquare(std::uint16_t i);
  void Leg(std::uint16_t from, std::uint16_t to);
  // The first leg's start: the piece off the board array and the pages, the carried slots empty.
  void TakeOff(std::uint16_t from);
  void JumpCapture(std::uint16_t from, std::uint16_t to);
  void Finish();

  MoveParts p_;
  SegmentAccess data_;
};

}  // namespace sixtyfour
