// Where the piece-set picture keeps each image, and the CGA masks beside them.
#pragma once

#include <vector>

#include "assets/canvas.h"
#include "assets/indexed_picture.h"

namespace sixtyfour::assets {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Images 0..5 are the white pawn, knight, bishop, rook, queen and king, 6..11 the black ones.
inline constexpr int kPieceImageCount = 12;

Rect UprightImageRect(int image);  // 24 × 40 at x 24i, y 0
Rect FlatImageRect(int image);     // 24 × 20 at x 24i, y 40
Rect OverlayRect();                // the carry overlay image, 32 × 20 at (288, 40)

// Each CGA image with the rectangle of its mask: upright masks at y 62, flat masks at y 102,
// the overlay's mask as its second part at (288, 20).
struct MaskedRect {
  Rect image;
  Rect mask;
};
std::vector<MaskedRect> CgaMaskedRects();

// Writes every CGA mask: 3 where the design's image pixel is not Clear, 0 elsewhere.
void AddCgaMasks(const Canvas& design, IndexedPicture& cga);

}  // namespace sixtyfour::assets
