// The styles of the nine piece sets and the carry overlay image, a gloved hand.
#include "assets/piece_sets.h"

#include <array>

#include "assets/piece_painter.h"
#include "assets/piece_set_layout.h"

namespace sixtyfour::assets {
namespace {

using C = Colour;

struct SetStyle {
  PieceFamily family;
  Finish finish;
  PieceColours white;
  PieceColours black;
};

// Light pieces carry a dark outline and dark pieces a light rim, so both read on any square.
const std::array<SetStyle, kPieceSetCount> kSets = {{
    // 1: classic wooden Staunton
    {PieceFamily::Staunton, Finish::Shaded,
     {C::Black, C::White, C::White, C::LightGrey, C::LightGrey, C::Yellow},
     {C::LightGrey, C::Black, C::DarkGrey, C::Black, C::DarkGrey, C::Yellow}},
    // 2: bold modern
    {PieceFamily::Modern, Finish::Bold,
     {C::Black, C::White, C::White, C::LightGrey, C::Black, C::Yellow},
     {C::White, C::Black, C::Black, C::DarkGrey, C::White, C::Yellow}},
    // 3: printed diagram
    {PieceFamily::Staunton, Finish::Flat,
     {C::Black, C::White, C::White, C::White, C::Black, C::Yellow},
     {C::White, C::Black, C::Black, C::Black, C::White, C::Yellow}},
    // 4: pewter, slim
    {PieceFamily::Slim, Finish::Shaded,
     {C::Black, C::White, C::White, C::LightGrey, C::DarkGrey, C::Yellow},
     {C::LightGrey, C::DarkGrey, C::DarkGrey, C::Black, C::Black, C::Yellow}},
    // 5: gold and ruby, modern
    {PieceFamily::Modern, Finish::Shaded,
     {C::Brown, C::Yellow, C::White, C::Brown, C::Brown, C::White},
     {C::LightRed, C::Red, C::LightRed, C::Black, C::Black, C::Yellow}},
    // 6: glass
    {PieceFamily::Staunton, Finish::Shaded,
     {C::Black, C::LightCyan, C::White, C::Cyan, C::Cyan, C::Yellow},
     {C::Cyan, C::Blue, C::LightBlue, C::Black, C::Black, C::Yellow}},
    // 7: reeded draughtsmen, white and black
    {PieceFamily::ReededDraughts, Finish::Shaded,
     {C::Black, C::White, C::White, C::LightGrey, C::DarkGrey, C::Yellow},
     {C::LightGrey, C::Black, C::DarkGrey, C::Black, C::DarkGrey, C::Yellow}},
    // 8: reeded draughtsmen, ivory and red
    {PieceFamily::ReededDraughts, Finish::Shaded,
     {C::Brown, C::Yellow, C::White, C::Brown, C::Brown, C::LightRed},
     {C::LightRed, C::Red, C::LightRed, C::Black, C::Black, C::Yellow}},
    // 9: plain modern draughts
    {PieceFamily::PlainDraughts, Finish::Bold,
     {C::Black, C::White, C::White, C::White, C::LightGrey, C::Yellow},
     {C::LightGrey, C::Black, C::Black, C::Black, C::DarkGrey, C::Yellow}},
}};

// A white glove closing round the carried piece from the right, cuff at the right edge.
Canvas DrawGlove() {
  PieceShape glove;
  glove.parts.push_back({PolygonPart{{{25, 3}, {32, 2}, {32, 18}, {25, 17}}}});
  glove.parts.push_back({EllipsePart{20, 10, 7, 7.5}});
  glove.parts.push_back({EllipsePart{13, 5.5, 8.5, 2.8}});
  glove.parts.push_back({EllipsePart{11.5, 10, 10, 2.8}});
  glove.parts.push_back({EllipsePart{13, 14.5, 8.5, 2.8}});
  glove.parts.push_back({EllipsePart{19, 2.8, 5.5, 2.7}});
  glove.details.push_back({{5, 7.8}, {15, 7.8}});
  glove.details.push_back({{5, 12.3}, {15, 12.3}});
  glove.details.push_back({{25, 4}, {25, 16}});
  glove.details.push_back({{28, 4}, {28, 16}});
  const PieceColours white_glove{C::Black, C::White, C::White, C::LightGrey, C::Black, C::White};
  return PaintShape(glove, OverlayRect().width, OverlayRect().height, Finish::Shaded, white_glove);
}

}  // namespace

bool IsDraughtsSet(int number) {
  const PieceFamily family = kSets.at(static_cast<std::size_t>(number - 1)).family;
  return family == PieceFamily::ReededDraughts || family == PieceFamily::PlainDraughts;
}

Canvas DrawPieceSet(int number) {
  const SetStyle& style = kSets.at(static_cast<std::size_t>(number - 1));
  Canvas picture(320, 200);
  for (int image = 0; image < kPieceImageCount; ++image) {
    const auto kind = static_cast<PieceKind>(image % 6);
    // Images 0..5 are the positive codes, the side that starts on rows 1 and 2: ranks 8 and 7,
    // where black stands. Images 6..11 are white.
    const PieceColours& colours = image < 6 ? style.black : style.white;
    const Rect upright = UprightImageRect(image);
    const Rect flat = FlatImageRect(image);
    picture.Blit(PaintShape(UprightShape(style.family, kind), upright.width, upright.height, style.finish, colours),
                 upright.x, upright.y);
    picture.Blit(PaintShape(FlatShape(style.family, kind), flat.width, flat.height, style.finish, colours), flat.x,
                 flat.y);
  }
  picture.Blit(DrawGlove(), OverlayRect().x, OverlayRect().y);
  return picture;
}

}  // namespace sixtyfour::assets
