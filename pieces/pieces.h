// The pieces subsystem as the driver owns it: drawing the board array's pieces with their pick
// ids, picking, the carried piece, and the services that redraw, pick, set a square, move a piece
// and lift and drag one.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "input/pointer.h"
#include "pieces/carried_piece.h"
#include "pieces/drag.h"
#include "pieces/move_animation.h"
#include "board/pick_buffer.h"
#include "pieces/picking.h"
#include "pieces/piece_drawing.h"
#include "pieces/square_update.h"
#include "platform/cpu.h"
#include "video/animation_pages.h"
#include "video/piece_sprites.h"
#include "video/screen.h"

namespace sixtyfour {

struct PiecesParts {
  Cpu& cpu;
  std::uint16_t data_segment;
  Screen& screen;
  PieceSprites& sprites;
  AnimationPages& pages;
  Board& board;
  Pointer& pointer;
  PickBuffer& pick_buffer;
};

class Pieces {
 public:
  explicit Pieces(const PiecesParts& parts);
  Pieces(const Pieces&) = delete;
  Pieces& operator=(const Pieces&) = delete;

  // Service 1, step 7: the carried piece's drawing covers 40 rows; step 13: nothing carried.
  void SetCarriedRowCount() { carried_.SetRowCount(kCarriedRows); }
  void ClearCarried() { carried_.Clear(); }

  // The hidden page's play area restored from the off-screen copy and every piece of the board
  // array drawn on it with its pick ids (service 31, the board turn). Nothing is shown and the
  // pick buffer is not cleared.
  void RedrawAllPieces() { drawing_.RedrawAllPieces(); }

  void SetSquare(std::uint8_t square, std::uint8_t negated_code, std::uint8_t show_flag, FarPtr out) {  // 5
    square_update_.SetSquare(square, negated_code, show_flag, out);
  }
  void RedrawPieces();                                                                  // 24
  void MovePiece(FarPtr path) { move_.MovePiece(path); }                                // 25
  void WhatIsUnderPointer(FarPtr out);                                                  // 27
  void LiftAndDrag(std::uint8_t square, FarPtr out) { drag_.LiftAndDrag(square, out); }  // 28

 private:
  Cpu& cpu_;
  Screen& screen_;
  AnimationPages& pages_;
  Picking picking_;
  PieceDrawing drawing_;
  CarriedPiece carried_;
  Drag drag_;
  MoveAnimation move_;
  SquareUpdate square_update_;
};

}  // namespace sixtyfour
