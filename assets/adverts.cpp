// Three full-screen posters lettered with the game's font.
#include "assets/adverts.h"

#include <array>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "assets/board_art.h"
#include "assets/lettering.h"
#include "assets/piece_set_layout.h"
#include "assets/piece_sets.h"

namespace sixtyfour::assets {
namespace {

using C = Colour;

// Paints three 320 × 200 posters, each on its own Canvas built in paint order: backdrop and frame,
// then headings, then a picture, then bulleted lines and a footer. DrawAdvert picks the poster by
// number and hands the finished canvas back by value. The posters share no state, only helpers for
// frames, heading styles, bulleted lists and the trophy. Positions are fixed pixels, so a longer
// text or a moved picture needs its neighbours checked by hand.
void DrawDoubleFrame(Canvas& canvas, Colour outer, Colour inner) {
  canvas.FrameRect(2, 2, 316, 196, outer);
  canvas.FrameRect(5, 5, 310, 190, inner);
}

// Builds the style for the large headings. Callers pass eight row colours, as many as a glyph has
// pixel rows, listed from the first row on, which shades the letters. The vector is taken by value
// so that it can be moved into the style instead of copied again.
TextStyle Heading(int scale_x, int scale_y, std::vector<Colour> rows, Colour shadow) {
  TextStyle style;
  style.scale_x = scale_x;
  style.scale_y = scale_y;
  style.bold = true;
  style.row_colours = std::move(rows);
  style.shadow = shadow;
  style.depth = 2;
  return style;
}

// Draws each line with a triangular bullet before it, 14 pixels apart. `y` is a local copy, so the
// caller's value stays put: six lines starting at 74 have their tops at 74, 88 and so on to 144.
void DrawLines(Canvas& canvas, const Font8x8& font, std::span<const std::string_view> lines, int x, int y,
               Colour bullet, Colour colour) {
  TextStyle text;
  text.colour = colour;
  for (const std::string_view line : lines) {
    // The triangle points right and fits an 8-pixel text row, from 1 to 7 in both directions; the
    // text at x + 12 leaves a gap after it. Adding 1.0 rather than 1 makes the sums doubles, since
    // braces refuse to narrow an int variable to double.
    const std::array<PointF, 3> mark = {PointF{x + 1.0, y + 1.0}, PointF{x + 7.0, y + 4.0}, PointF{x + 1.0, y + 7.0}};
    canvas.FillPolygon(mark, bullet);
    DrawText(canvas, font, line, x + 12, y, text);
    y += 14;
  }
}

Canvas Product(const Font8x8& font) {
  Canvas canvas(320, 200, C::Blue);
  DrawDoubleFrame(canvas, C::Yellow, C::LightCyan);
  DrawTextCentred(canvas, font, "Sixty-Four", 160, 14,
                  Heading(2, 3, {C::White, C::Yellow, C::Yellow, C::Yellow, C::LightRed, C::LightRed, C::Red, C::Red},
                          C::Black));
  TextStyle line;
  line.colour = C::LightCyan;
  DrawTextCentred(canvas, font, "The board game collection", 160, 44, line);

  // The far edge is 92 pixels wide and the near one 144, so squares widen from 11.5 to 18 pixels.
  // The front strip of 6 rows reaches down from y = 160, clear of the footer at 180.
  const PerspectiveBoard board({40, 84}, {132, 84}, {14, 160}, {158, 160});
  board.Draw(canvas, {C::White, C::Green, C::Black, C::LightGreen}, 6);
  // The whole set is drawn once and the pieces are cut from it below, rather than drawn anew for
  // each piece.
  const Canvas set = DrawPieceSet(2);
  struct Placed {
    int col, row, image;
  };
  // Listed from the far row to the near one (0, 1, 3, 4, 6, 7). Later pieces paint over earlier
  // ones, so a nearer piece covers a farther one where they overlap; keep that order when adding
  // pieces.
  for (const Placed& p : std::array<Placed, 6>{{{4, 0, 11}, {3, 1, 10}, {6, 3, 7}, {3, 4, 1}, {2, 6, 0}, {5, 7, 5}}}) {
    const Rect r = UprightImageRect(p.image);
    // Crop keeps Clear pixels and the blit skips them, so the board shows around the piece's
    // outline.
    StandPiece(canvas, set.Crop(r.x, r.y, r.width, r.height), board.Centre(p.col, p.row));
  }

  constexpr std::array<std::string_view, 6> kFeatures = {
      "Chess & draughts", "Nine piece sets", "Turn the board", "in 3-D", "Mouse control", "Five languages"};
  DrawLines(canvas, font, kFeatures, 170, 74, C::Yellow, C::White);
  line.colour = C::Yellow;
  // UTF-8 bytes written as escapes. The literal is split after \xa7 because a hex escape takes in
  // every hex digit that follows, and the "a" of "ais" would become part of it.
  DrawTextCentred(canvas, font, "Auf Deutsch \xc2\xb7 En fran\xc3\xa7" "ais \xc2\xb7 En espa\xc3\xb1ol", 160, 180, line);
  return canvas;
}

Canvas ComingSoon(const Font8x8& font) {
  Canvas canvas(320, 200, C::Black);
  DrawDoubleFrame(canvas, C::LightRed, C::Red);
  DrawTextCentred(canvas, font, "COMING SOON", 160, 12, Heading(2, 2, std::vector<Colour>(8, C::LightRed), C::Red));
  DrawTextCentred(canvas, font, "FLIP SIDE", 160, 36,
                  Heading(3, 4, {C::White, C::LightGreen, C::LightGreen, C::LightGreen, C::Green, C::Green,
                                 C::Green, C::Green},
                          C::DarkGrey));

  constexpr int kLeft = 24, kTop = 78, kSquareW = 14, kSquareH = 12;
  // Light and dark are both green, so the chequered squares merge into one plain field and the
  // black lines below mark the squares instead.
  DrawFlatBoard(canvas, kLeft, kTop, kSquareW, kSquareH, {C::Green, C::Green, C::Brown, C::Yellow});
  for (int i = 1; i < 8; ++i) {
    canvas.FillRect(kLeft + i * kSquareW, kTop, 1, 8 * kSquareH, C::Black);
    canvas.FillRect(kLeft, kTop + i * kSquareH, 8 * kSquareW, 1, C::Black);
  }
  // A position a few moves into the game: 'w' white, 'b' black.
  constexpr std::array<std::string_view, 8> kDiscs = {
      "........", "........", "...b....", "..bbw...", "..wwb...", "....wb..", "........", "........"};
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      const char disc = kDiscs[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
      if (disc == '.') continue;
      // The extra half pixel centres the disc in the part of the square the grid line leaves free:
      // columns 1 to 13 have their middle at 7.5, not 7. The disc at column 3, row 3 gets cx = 24
      // + 42 + 7.5 = 73.5 and cy = 78 + 36 + 6.5 = 120.5.
      const double cx = kLeft + col * kSquareW + kSquareW / 2.0 + 0.5;
      const double cy = kTop + row * kSquareH + kSquareH / 2.0 + 0.5;
      // The larger ellipse goes first and the smaller one covers all but a one-pixel rim. The rim
      // contrasts with the disc: black around white, light grey around black.
      canvas.FillEllipse(cx, cy, 5.5, 4.5, disc == 'w' ? C::Black : C::LightGrey);
      canvas.FillEllipse(cx, cy, 4.5, 3.5, disc == 'w' ? C::White : C::Black);
    }
  }

  constexpr std::array<std::string_view, 5> kLines = {"Reversi for", "EGA and CGA", "Eight levels", "of play",
                                                      "Two players"};
  DrawLines(canvas, font, kLines, 158, 90, C::LightRed, C::White);
  TextStyle footer;
  footer.colour = C::Yellow;
  DrawTextCentred(canvas, font, "From the makers of Sixty-Four", 160, 184, footer);
  return canvas;
}

// Draws a cup 48 pixels wide at the rim, centred on `cx`, in layers from back to front. Its base
// ends 68 pixels below `top`. Changing the order of the calls would uncover parts that later
// shapes hide.
void DrawTrophy(Canvas& canvas, double cx, double top) {
  canvas.FillEllipse(cx - 22, top + 16, 11, 12, C::Brown);
  canvas.FillEllipse(cx + 22, top + 16, 11, 12, C::Brown);
  // Smaller red ellipses inside the brown ones turn them into rings; the cup drawn next covers
  // their inner sides, leaving two handles.
  canvas.FillEllipse(cx - 22, top + 16, 7, 8, C::Red);
  canvas.FillEllipse(cx + 22, top + 16, 7, 8, C::Red);
  const std::array<PointF, 5> cup = {PointF{cx - 24, top}, PointF{cx + 24, top}, PointF{cx + 18, top + 34},
                                     PointF{cx, top + 46}, PointF{cx - 18, top + 34}};
  canvas.FillPolygon(cup, C::Brown);
  // The same outline drawn slightly smaller, so the brown shape beneath remains as a border.
  const std::array<PointF, 5> gold = {PointF{cx - 22, top + 1}, PointF{cx + 22, top + 1}, PointF{cx + 16.5, top + 33},
                                      PointF{cx, top + 44}, PointF{cx - 16.5, top + 33}};
  canvas.FillPolygon(gold, C::Yellow);
  canvas.FillRect(static_cast<int>(cx) - 15, static_cast<int>(top) + 3, 4, 24, C::White);
  canvas.FillEllipse(cx, top + 1, 24, 3, C::Brown);
  canvas.FillEllipse(cx, top + 1, 22, 2, C::Red);
  // The stem starts 2 pixels above the cup's tip at top + 46, so no gap opens between them. Stem
  // and base have odd widths, which makes them symmetrical about pixel column cx: 7 wide from cx -
  // 3 ends at cx + 3.
  canvas.FillRect(static_cast<int>(cx) - 3, static_cast<int>(top) + 44, 7, 10, C::Brown);
  canvas.FillRect(static_cast<int>(cx) - 16, static_cast<int>(top) + 54, 33, 6, C::Brown);
  canvas.FillRect(static_cast<int>(cx) - 20, static_cast<int>(top) + 60, 41, 8, C::Black);
  canvas.FillRect(static_cast<int>(cx) - 12, static_cast<int>(top) + 62, 25, 4, C::Yellow);
}

Canvas Club(const Font8x8& font) {
  Canvas canvas(320, 200, C::Red);
  canvas.FillChecker(0, 0, 320, 200, C::Red, C::Magenta);
  // Covers all but the outer 8 pixels on each side, so the checker remains only as a border.
  canvas.FillRect(8, 8, 304, 184, C::Black);
  canvas.FrameRect(8, 8, 304, 184, C::Yellow);
  TextStyle small;
  small.colour = C::LightCyan;
  DrawTextCentred(canvas, font, "JOIN THE", 160, 16, small);
  DrawTextCentred(canvas, font, "SIXTY-FOUR CLUB", 160, 28,
                  Heading(2, 3, {C::Yellow, C::Yellow, C::Yellow, C::Yellow, C::Brown, C::Brown, C::Brown, C::Brown},
                          C::Red));
  DrawTrophy(canvas, 70, 70);
  constexpr std::array<std::string_view, 5> kLines = {"Problem of the month", "Postal tournaments", "Club rating list",
                                                      "Newsletter", "Member's disk"};
  DrawLines(canvas, font, kLines, 126, 72, C::Yellow, C::White);
  TextStyle footer;
  footer.colour = C::LightGrey;
  DrawTextCentred(canvas, font, "Ask for the card in your box!", 160, 172, footer);
  return canvas;
}

}  // namespace

// Numbers count from 1, so 0 is refused like anything above 3. A new poster needs a case here and
// a higher kAdvertCount, which the catalogue uses to list the files.
Canvas DrawAdvert(int number, const Font8x8& font) {
  switch (number) {
    case 1: return Product(font);
    case 2: return ComingSoon(font);
    case 3: return Club(font);
    default: throw std::out_of_range("no such advert");
  }
}

}  // namespace sixtyfour::assets
