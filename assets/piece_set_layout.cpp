// The rectangles of the piece-set picture.
#include "assets/piece_set_layout.h"

namespace sixtyfour::assets {
namespace {

// Places twelve 24-pixel columns side by side, which end at x 288, where the overlay begins.
// AddCgaMasks walks the image and mask pairs and turns each design pixel into opaque or not.
constexpr int kImageWidth = 24;
// Both bits of a two-plane pixel set.
constexpr std::uint8_t kOpaqueMask = 3;

}  // namespace

Rect UprightImageRect(int image) { return {kImageWidth * image, 0, kImageWidth, 40}; }
Rect FlatImageRect(int image) { return {kImageWidth * image, 40, kImageWidth, 20}; }
Rect OverlayRect() { return {288, 40, 32, 20}; }

std::vector<MaskedRect> CgaMaskedRects() {
  std::vector<MaskedRect> rects;
  for (int i = 0; i < kPieceImageCount; ++i) rects.push_back({UprightImageRect(i), {kImageWidth * i, 62, kImageWidth, 40}});
  for (int i = 0; i < kPieceImageCount; ++i) rects.push_back({FlatImageRect(i), {kImageWidth * i, 102, kImageWidth, 20}});
  rects.push_back({OverlayRect(), {288, 20, 32, 20}});
  return rects;
}

void AddCgaMasks(const Canvas& design, IndexedPicture& cga) {
  for (const MaskedRect& r : CgaMaskedRects()) {
    for (int y = 0; y < r.image.height; ++y) {
      for (int x = 0; x < r.image.width; ++x) {
        // Opacity must come from the design: in CGA indexes Clear and Black are both 0.
        const bool opaque = design.At(r.image.x + x, r.image.y + y) != Colour::Clear;
        cga.Set(r.mask.x + x, r.mask.y + y, opaque ? kOpaqueMask : 0);
      }
    }
  }
}

}  // namespace sixtyfour::assets
