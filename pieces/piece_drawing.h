// Drawing the pieces of the board array: one piece on its square, placed from the square's piece
// anchor point, and all pieces in square order over the board restored from the off-screen copy.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "video/piece_sprites.h"
#include "video/screen.h"

namespace sixtyfour {

// Where a piece image of the view stands on an anchor point: the upright image's rows end on the
// row above the anchor, the flat image's rows start 11 rows above it.
PieceImageKind ImageKindFor(ViewSettings& view_settings);
Point ImageTopLeft(PieceImageKind kind, Point anchor);

class PieceDrawing {
 public:
  PieceDrawing(Screen& screen, PieceSprites& sprites, Board& board) : screen_(screen), sprites_(sprites), board_(board) {}

  // The piece the board array holds on `square` onto the hidden page, with pick id `square`
  // under its opaque pixels; nothing for an empty square, the border value, a code without a
  // piece image or a square without an anchor point.
  void DrawPieceOnSquare(std::uint16_t square);
  // The hidden page's play area restored from the off-screen copy, then every piece drawn, square
  // 0 first, so a piece of higher index covers lower ones where they overlap. The pick buffer is
  // not cleared and nothing is shown.
  void RedrawAllPieces();

 private:
  Screen& screen_;
  PieceSprites& sprites_;
  Board& board_;
};

}  // namespace sixtyfour
