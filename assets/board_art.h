// Boards drawn into pictures: an 8 × 8 board in perspective or flat, with pieces on it.
#pragma once

#include "assets/canvas.h"

namespace sixtyfour::assets {

struct BoardColours {
  Colour light;
  Colour dark;
  Colour edge;   // the front strip of a perspective board, the frame of a flat one
  Colour trim;   // a line along the edge
};

// A board whose far edge runs from `back_left` to `back_right` and near edge from `front_left`
// to `front_right`; rows recede towards the far edge as in a view from a low eye.
class PerspectiveBoard {
 public:
  PerspectiveBoard(PointF back_left, PointF back_right, PointF front_left, PointF front_right);

  // Grid point of column line `col` (0..8, left to right) and row line `row` (0..8, far to near).
  PointF Corner(int col, int row) const;
  // The middle of square (col, row), where a piece stands.
  PointF Centre(int col, int row) const;

  void Draw(Canvas& canvas, const BoardColours& colours, int edge_height) const;

 private:
  double Depth(double row) const;
  PointF back_left_, back_right_, front_left_, front_right_;
};

// A flat board of 8 × 8 squares, each square_width × square_height, top-left at (x, y), framed.
void DrawFlatBoard(Canvas& canvas, int x, int y, int square_width, int square_height, const BoardColours& colours);

// An upright piece image centred on `foot`, its base reaching 3 rows below it so the piece
// stands on the square rather than above it.
void StandPiece(Canvas& canvas, const Canvas& piece, PointF foot);

}  // namespace sixtyfour::assets
