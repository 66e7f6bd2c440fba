// Perspective and flat boards for the title and the adverts.
#include "assets/board_art.h"

#include <array>
#include <cmath>

namespace sixtyfour::assets {
namespace {

// Turns board coordinates into pixels and paints 8 × 8 boards and the pieces on them. A
// PerspectiveBoard holds just its four outer corners; Corner and Centre interpolate between them
// on demand, and Draw builds its squares from Corner. StandPiece takes the foot point that Centre
// gives, so pieces and squares follow the same geometry. The board must be drawn before its
// pieces, since each call paints over what is there.
constexpr double kRecession = 0.6;  // how much nearer rows are deeper than far ones

PointF Lerp(PointF a, PointF b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

PerspectiveBoard::PerspectiveBoard(PointF back_left, PointF back_right, PointF front_left, PointF front_right)
    : back_left_(back_left), back_right_(back_right), front_left_(front_left), front_right_(front_right) {}

double PerspectiveBoard::Depth(double row) const {
  const double t = row / 8;
  return t * (1 + kRecession) / (1 + kRecession * t);
}

// Finds the points at the same depth on the left and right edges, then goes col / 8 of the way
// across. Dividing by 8.0 matters: an integer division would give 0 for columns 0 to 7.
PointF PerspectiveBoard::Corner(int col, int row) const {
  const double d = Depth(row);
  return Lerp(Lerp(back_left_, front_left_, d), Lerp(back_right_, front_right_, d), col / 8.0);
}

PointF PerspectiveBoard::Centre(int col, int row) const {
  const double d = Depth(row + 0.5);
  return Lerp(Lerp(back_left_, front_left_, d), Lerp(back_right_, front_right_, d), (col + 0.5) / 8.0);
}

void PerspectiveBoard::Draw(Canvas& canvas, const BoardColours& colours, int edge_height) const {
  // The strip hangs below the near edge and the trim line runs along its top row. With that edge
  // at y = 160, the squares fill rows up to 159, so they leave the trim visible.
  const PointF fl = Corner(0, 8), fr = Corner(8, 8);
  const std::array<PointF, 4> strip = {fl, fr, PointF{fr.x, fr.y + edge_height}, PointF{fl.x, fl.y + edge_height}};
  canvas.FillPolygon(strip, colours.edge);
  canvas.Line(static_cast<int>(fl.x), static_cast<int>(fl.y), static_cast<int>(fr.x), static_cast<int>(fr.y),
              colours.trim);
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      const std::array<PointF, 4> square = {Corner(col, row), Corner(col + 1, row), Corner(col + 1, row + 1),
                                            Corner(col, row + 1)};
      canvas.FillPolygon(square, (row + col) % 2 == 0 ? colours.light : colours.dark);
    }
  }
}

void DrawFlatBoard(Canvas& canvas, int x, int y, int square_width, int square_height, const BoardColours& colours) {
  // The frame extends 4 pixels beyond the squares on every side, hence the 8 added to each size.
  // The trim takes the outermost pixel, leaving 3 of the edge colour.
  canvas.FillRect(x - 4, y - 4, 8 * square_width + 8, 8 * square_height + 8, colours.edge);
  canvas.FrameRect(x - 4, y - 4, 8 * square_width + 8, 8 * square_height + 8, colours.trim);
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      canvas.FillRect(x + col * square_width, y + row * square_height, square_width, square_height,
                      (row + col) % 2 == 0 ? colours.light : colours.dark);
    }
  }
}

// Rounds the foot to the nearest pixel. With the foot at y = 100, a piece 24 rows high fills rows
// 79 to 102.
void StandPiece(Canvas& canvas, const Canvas& piece, PointF foot) {
  canvas.Blit(piece, static_cast<int>(std::lround(foot.x)) - piece.Width() / 2,
              static_cast<int>(std::lround(foot.y)) - piece.Height() + 3);
}

}  // namespace sixtyfour::assets
