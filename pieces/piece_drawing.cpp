/*
 * Places piece images from their squares' anchor points and draws the board array's pieces on the
 * hidden page. The view settings choose the image kind, which sets how far above the anchor the
 * image starts, and the square index goes along as pick id. Showing the result is left to the
 * caller.
 */
#include "pieces/piece_drawing.h"

namespace sixtyfour {

namespace {

constexpr std::int16_t kUprightRowsAboveAnchor = 40;
constexpr std::int16_t kFlatRowsAboveAnchor = 11;

}  // namespace

// Any view kind other than flat gets the upright image.
PieceImageKind ImageKindFor(ViewSettings& view_settings) {
  return view_settings.ViewKindByte() == static_cast<std::uint8_t>(ViewKind::kFlat) ? PieceImageKind::kFlat
                                                                                     : PieceImageKind::kUpright;
}

Point ImageTopLeft(PieceImageKind kind, Point anchor) {
  const std::int16_t above = kind == PieceImageKind::kFlat ? kFlatRowsAboveAnchor : kUprightRowsAboveAnchor;
  return Point{anchor.x, static_cast<std::int16_t>(anchor.y - above)};
}

void PieceDrawing::DrawPieceOnSquare(std::uint16_t square) {
  const auto type_index = PieceTypeIndex(board_.array().At(square));
  if (!type_index) return;
  const auto anchor = board_.geometry().PieceAnchor(square);
  if (!anchor) return;
  const PieceImageKind kind = ImageKindFor(board_.view_settings());
  const Point top_left = ImageTopLeft(kind, *anchor);
  sprites_.DrawPieceImage(PieceImageDrawing{.type_index = *type_index,
                                        .kind = kind,
                                        .x = top_left.x,
                                        .y = top_left.y,
                                        .target = PieceTarget::kHiddenPage,
                                        .pick_id = static_cast<std::uint8_t>(square)});
}

void PieceDrawing::RedrawAllPieces() {
  // Wipes the images of pieces that have since moved or left the array, which drawing alone would
  // not remove.
  screen_.RestoreHiddenPlayArea();
  for (std::uint16_t square = 0; square < kSquareCount; ++square) DrawPieceOnSquare(square);
}

}  // namespace sixtyfour
