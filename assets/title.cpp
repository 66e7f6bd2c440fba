// The title: the name over a night sky and a board in perspective with a game in progress.
#include "assets/title.h"

#include <array>

#include "assets/board_art.h"
#include "assets/lettering.h"
#include "assets/piece_set_layout.h"
#include "assets/piece_sets.h"

namespace sixtyfour::assets {
namespace {

using C = Colour;

void DrawSky(Canvas& canvas) {
  canvas.FillRect(0, 0, 320, 200, C::Black);
  canvas.FillChecker(0, 56, 320, 10, C::Black, C::Blue);
  canvas.FillRect(0, 66, 320, 134, C::Blue);
  canvas.FillChecker(0, 84, 320, 6, C::Blue, C::LightBlue);
  // Stars from a fixed linear congruential sequence, so every run draws the same sky.
  unsigned seed = 64;
  for (int i = 0; i < 70; ++i) {
    seed = seed * 1103515245U + 12345U;
    const int x = static_cast<int>((seed >> 8) % 320);
    const int y = static_cast<int>((seed >> 20) % 60);
    canvas.Set(x, y, i % 5 == 0 ? C::White : C::LightGrey);
  }
}

struct Placed {
  int col, row, image;
};

}  // namespace

Canvas DrawTitle(const Font8x8& font) {
  Canvas canvas(320, 200);
  DrawSky(canvas);

  TextStyle name;
  name.scale_x = 3;
  name.scale_y = 4;
  name.bold = true;
  name.row_colours = {C::White, C::White, C::Yellow, C::Yellow, C::Yellow, C::LightRed, C::LightRed, C::Red};
  name.shadow = C::DarkGrey;
  name.depth = 3;
  DrawTextCentred(canvas, font, "Sixty-Four", 160, 10, name);

  TextStyle subtitle;
  subtitle.colour = C::LightCyan;
  DrawTextCentred(canvas, font, "CHESS \xc2\xb7 DRAUGHTS", 160, 50, subtitle);

  const PerspectiveBoard board({96, 92}, {224, 92}, {24, 182}, {296, 182});
  board.Draw(canvas, {C::LightGrey, C::Brown, C::Red, C::LightRed}, 8);

  const Canvas set = DrawPieceSet(1);
  // A middle game: rows 0..7 far to near, white playing up the board; drawn far rows first.
  const std::array<Placed, 14> pieces = {{
      {6, 0, 11}, {2, 0, 9}, {5, 1, 6}, {6, 1, 6}, {2, 2, 7}, {4, 2, 10}, {3, 3, 6},
      {4, 4, 0}, {5, 4, 2}, {2, 5, 1}, {5, 6, 0}, {6, 6, 0}, {3, 7, 4}, {6, 7, 5}}};
  for (const Placed& p : pieces) {
    const Rect r = UprightImageRect(p.image);
    StandPiece(canvas, set.Crop(r.x, r.y, r.width, r.height), board.Centre(p.col, p.row));
  }

  TextStyle footer;
  footer.colour = C::LightGrey;
  DrawTextCentred(canvas, font, "EGA \xc2\xb7 CGA \xc2\xb7 MOUSE", 160, 191, footer);
  return canvas;
}

}  // namespace sixtyfour::assets
