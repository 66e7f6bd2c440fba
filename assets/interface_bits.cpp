// The icons and the banner, drawn on bevelled panels.
#include "assets/interface_bits.h"

#include <array>

#include "assets/lettering.h"
#include "assets/piece_set_layout.h"
#include "assets/piece_sets.h"

namespace sixtyfour::assets {
namespace {

using C = Colour;

// Paints a strip of ten icon cells along the top of a 320 × 200 canvas, with the banner below it.
// DrawInterfaceBits hands each icon its left edge as a multiple of kIconWidth; the chess clock
// works out its own and takes three cells. The icon painters start with DrawPanel, which
// overwrites the cell, and then layer shapes from back to front, so the order of calls inside a
// painter matters. The cells do not overlap, so the order of the painters does not.
constexpr int kIconWidth = 32;
constexpr int kIconHeight = 22;

// The bevel lies one pixel inside the edge, light from the top left, and leaves the outermost ring
// to the black frame. The dark sides are drawn after the white ones and so take the two corners
// they share, top right and bottom left.
void DrawPanel(Canvas& canvas, int x, int y, int width) {
  canvas.FillRect(x, y, width, kIconHeight, C::LightGrey);
  canvas.FillRect(x + 1, y + 1, width - 2, 1, C::White);
  canvas.FillRect(x + 1, y + 1, 1, kIconHeight - 2, C::White);
  canvas.FillRect(x + 1, y + kIconHeight - 2, width - 2, 1, C::DarkGrey);
  canvas.FillRect(x + width - 2, y + 1, 1, kIconHeight - 2, C::DarkGrey);
  canvas.FrameRect(x, y, width, kIconHeight, C::Black);
}

// A pawn of the side to move with an arrow after it.
void DrawToMove(Canvas& canvas, int x, const Canvas& pawn) {
  DrawPanel(canvas, x, 0, kIconWidth);
  canvas.Blit(pawn, x, 1);
  const std::array<PointF, 3> arrow = {PointF{x + 20.0, 6}, PointF{x + 28.0, 11}, PointF{x + 20.0, 16}};
  canvas.FillPolygon(arrow, C::Red);
}

void DrawHourglass(Canvas& canvas, int x) {
  DrawPanel(canvas, x, 0, kIconWidth);
  canvas.FillRect(x + 9, 3, 14, 2, C::Brown);
  canvas.FillRect(x + 9, 17, 14, 2, C::Brown);
  const std::array<PointF, 6> glass = {PointF{x + 11.0, 5}, PointF{x + 21.0, 5}, PointF{x + 17.0, 11},
                                       PointF{x + 21.0, 17}, PointF{x + 11.0, 17}, PointF{x + 15.0, 11}};
  canvas.FillPolygon(glass, C::LightCyan);
  // The sand's upper corners lie on the glass walls: the left wall runs from x + 11 at y = 5 to x
  // + 15 at y = 11, so at y = 8 it is at x + 13. Changing the glass means recomputing them.
  const std::array<PointF, 3> top_sand = {PointF{x + 13.0, 8}, PointF{x + 19.0, 8}, PointF{x + 16.0, 11}};
  canvas.FillPolygon(top_sand, C::Yellow);
  const std::array<PointF, 3> bottom_sand = {PointF{x + 16.0, 13}, PointF{x + 20.5, 17}, PointF{x + 11.5, 17}};
  canvas.FillPolygon(bottom_sand, C::Yellow);
  canvas.Line(x + 16, 11, x + 16, 16, C::Yellow);
}

void DrawCheck(Canvas& canvas, int x, const Font8x8& font) {
  DrawPanel(canvas, x, 0, kIconWidth);
  const std::array<PointF, 3> sign = {PointF{x + 16.0, 2}, PointF{x + 28.0, 20}, PointF{x + 4.0, 20}};
  canvas.FillPolygon(sign, C::Red);
  const std::array<PointF, 3> inner = {PointF{x + 16.0, 5}, PointF{x + 25.5, 19}, PointF{x + 6.5, 19}};
  // The smaller triangle leaves the red one showing as a border.
  canvas.FillPolygon(inner, C::Yellow);
  TextStyle mark;
  mark.colour = C::Black;
  // An 8-pixel glyph from x + 12 covers x + 12..x + 19, which centres it under the sign's tip at x
  // + 16.
  DrawText(canvas, font, "!", x + 12, 11, mark);
}

void DrawTrophy(Canvas& canvas, int x) {
  DrawPanel(canvas, x, 0, kIconWidth);
  canvas.FillEllipse(x + 10.5, 7, 3.5, 3, C::Brown);
  canvas.FillEllipse(x + 21.5, 7, 3.5, 3, C::Brown);
  // Filling the middles with the panel's own grey turns the discs into handles; the cup, drawn
  // later, hides their inner parts. A new panel colour must be repeated here.
  canvas.FillEllipse(x + 10.5, 7, 2, 1.6, C::LightGrey);
  canvas.FillEllipse(x + 21.5, 7, 2, 1.6, C::LightGrey);
  const std::array<PointF, 4> cup = {PointF{x + 10.0, 3}, PointF{x + 22.0, 3}, PointF{x + 19.0, 12},
                                     PointF{x + 13.0, 12}};
  canvas.FillPolygon(cup, C::Yellow);
  // Seven rows is as far as the highlight can go: the cup's slanted left side reaches x + 12 at y
  // = 9.
  canvas.FillRect(x + 12, 3, 2, 7, C::White);
  canvas.FillRect(x + 15, 12, 2, 4, C::Brown);
  canvas.FillRect(x + 11, 16, 10, 3, C::Brown);
}

void DrawDisk(Canvas& canvas, int x) {
  DrawPanel(canvas, x, 0, kIconWidth);
  canvas.FillRect(x + 8, 3, 16, 16, C::Blue);
  canvas.FillRect(x + 11, 3, 10, 6, C::LightGrey);
  canvas.FillRect(x + 17, 4, 2, 4, C::Blue);
  canvas.FillRect(x + 10, 11, 12, 8, C::White);
  canvas.FillRect(x + 11, 13, 10, 1, C::LightBlue);
  canvas.FillRect(x + 11, 15, 10, 1, C::LightBlue);
}

// `hand_x` and `hand_y` are offsets from the centre to the black hand's tip, with positive
// `hand_y` pointing down. The red hand is fixed, straight up. The centre row 11 suits a panel at y
// = 0.
void DrawClockFace(Canvas& canvas, double cx, double hand_x, double hand_y) {
  canvas.FillEllipse(cx, 11, 8.5, 8, C::Black);
  canvas.FillEllipse(cx, 11, 7.5, 7, C::White);
  for (const auto& [dx, dy] : std::array<std::pair<int, int>, 4>{{{0, -6}, {6, 0}, {0, 6}, {-6, 0}}}) {
    canvas.Set(static_cast<int>(cx) + dx, 11 + dy, C::DarkGrey);
  }
  canvas.Line(static_cast<int>(cx), 11, static_cast<int>(cx + hand_x), static_cast<int>(11 + hand_y), C::Black);
  canvas.Line(static_cast<int>(cx), 11, static_cast<int>(cx), 6, C::Red);
}

// Icons 6, 7 and 8 side by side make one chess clock: a case with two faces and two buttons.
void DrawChessClock(Canvas& canvas, const Font8x8& font) {
  const int x = 6 * kIconWidth;
  const int width = 3 * kIconWidth;
  // One panel across all three cells, x = 192..287, keeps borders from cutting the clock at the
  // cell edges.
  DrawPanel(canvas, x, 0, width);
  canvas.FillRect(x + 3, 3, width - 6, kIconHeight - 6, C::Brown);
  canvas.FrameRect(x + 3, 3, width - 6, kIconHeight - 6, C::Black);
  DrawClockFace(canvas, x + 18, 4, 2);
  // The 19 mirrors the 18 of the left face: the centres are 210 and 269, each 18 pixels from the
  // panel's outermost column on its side.
  DrawClockFace(canvas, x + width - 19, -3, 4);
  canvas.FillRect(x + 38, 4, 8, 3, C::Red);
  canvas.FillRect(x + 50, 6, 8, 1, C::Black);
  TextStyle label;
  label.colour = C::Yellow;
  DrawTextCentred(canvas, font, "64", x + width / 2, 10, label);
}

void DrawBulb(Canvas& canvas, int x) {
  DrawPanel(canvas, x, 0, kIconWidth);
  canvas.FillEllipse(x + 16, 9, 6.5, 6.5, C::Black);
  canvas.FillEllipse(x + 16, 9, 5.5, 5.5, C::Yellow);
  canvas.FillEllipse(x + 14, 7, 1.6, 1.8, C::White);
  // The base starts at y = 14 and must follow the glass, whose ellipse reaches down to 15.5.
  canvas.FillRect(x + 13, 14, 6, 5, C::DarkGrey);
  canvas.FillRect(x + 13, 15, 6, 1, C::LightGrey);
  canvas.FillRect(x + 13, 17, 6, 1, C::LightGrey);
  canvas.Line(x + 5, 4, x + 7, 5, C::Yellow);
  canvas.Line(x + 27, 4, x + 25, 5, C::Yellow);
  canvas.Line(x + 4, 10, x + 6, 10, C::Yellow);
  canvas.Line(x + 26, 10, x + 28, 10, C::Yellow);
}

void DrawBanner(Canvas& canvas, const Font8x8& font) {
  constexpr int kTop = 24, kWidth = 128, kHeight = 11;
  canvas.FillRect(0, kTop, kWidth, kHeight, C::Blue);
  canvas.FillRect(0, kTop, kWidth, 1, C::LightCyan);
  canvas.FillRect(0, kTop + kHeight - 1, kWidth, 1, C::LightCyan);
  // A little board at each end: 4 × 4 squares of 2 × 2 pixels.
  for (const int left : {6, kWidth - 14}) {
    // The boards cover x = 6..13 and 114..121, leaving 6 pixels at either end, and rows 26..33,
    // just above the lower cyan line at 34.
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 4; ++col) {
        canvas.FillRect(left + 2 * col, kTop + 2 + 2 * row, 2, 2, (row + col) % 2 == 0 ? C::White : C::Black);
      }
    }
  }
  TextStyle name;
  name.colour = C::Yellow;
  DrawTextCentred(canvas, font, "Sixty-Four", kWidth / 2, kTop + 2, name);
}

}  // namespace

Canvas DrawInterfaceBits(const Font8x8& font) {
  Canvas canvas(320, 200);
  // The piece set is drawn once, and both pawns are cropped from it.
  const Canvas set = DrawPieceSet(1);
  auto flat = [&](int image) {
    const Rect r = FlatImageRect(image);
    return set.Crop(r.x, r.y, r.width, r.height);
  };
  DrawToMove(canvas, 0 * kIconWidth, flat(0));
  DrawToMove(canvas, 1 * kIconWidth, flat(6));
  DrawHourglass(canvas, 2 * kIconWidth);
  DrawCheck(canvas, 3 * kIconWidth, font);
  DrawTrophy(canvas, 4 * kIconWidth);
  DrawDisk(canvas, 5 * kIconWidth);
  DrawChessClock(canvas, font);
  DrawBulb(canvas, 9 * kIconWidth);
  DrawBanner(canvas, font);
  return canvas;
}

}  // namespace sixtyfour::assets
