// The picture slicer's cuts, once for both adapters: which rectangles of the piece-set and the
// interface pictures become which image of the image tables and the icon strip, copied row by row
// (and plane by plane) from where the adapter decoded the picture.
#pragma once

#include <cstdint>

#include "memory_map/image_tables.h"
#include "platform/cpu.h"
#include "video/display_geometry.h"
#include "video/picture_ops.h"
#include "video/screen.h"

namespace sixtyfour::pictures {

// A rectangle of a picture, `pixels` wide from pixel column `x` (a byte boundary).
struct PictureRect {
  int x = 0;
  int y = 0;
  int rows = 0;
  int pixels = 0;
};

// The piece set (image i from x 24i): the upright images, the flat ones and the carry overlay;
// with piece masks, each one's mask and the overlay's second part.
inline constexpr int kPieceImagePixels = 24;
inline constexpr PictureRect kPieceImage{0, 0, 40, kPieceImagePixels};
inline constexpr PictureRect kPieceMask{0, 62, 40, kPieceImagePixels};
inline constexpr PictureRect kFlatPieceImage{0, 40, 20, kPieceImagePixels};
inline constexpr PictureRect kFlatPieceMask{0, 102, 20, kPieceImagePixels};
inline constexpr PictureRect kCarryOverlay{288, 40, 20, 32};
inline constexpr PictureRect kCarryOverlaySecondPart{288, 20, 20, 32};
// The interface picture (icon i from x 32i).
inline constexpr PictureRect kBanner{0, 24, 11, 128};
inline constexpr PictureRect kIcon{0, 0, 22, 32};

// The bytes a rectangle's image takes when cut from a picture laid out as `picture` (one part:
// without a mask).
constexpr int ImageBytes(const DisplayGeometry& picture, PictureRect rect) {
  return picture.planes * rect.rows * rect.pixels / picture.packing.PixelsPerByte();
}
constexpr int MaskedImageBytes(const DisplayGeometry& picture, bool piece_masks, PictureRect rect) {
  return (piece_masks ? 2 : 1) * ImageBytes(picture, rect);
}
// Whether the images cut from `picture` fill the image tables exactly (the banner fits its room).
constexpr bool FillsImageTables(const DisplayGeometry& picture, bool piece_masks) {
  return MaskedImageBytes(picture, piece_masks, kPieceImage) == images::kPieceImageBytes &&
         MaskedImageBytes(picture, piece_masks, kFlatPieceImage) == images::kFlatPieceImageBytes &&
         MaskedImageBytes(picture, piece_masks, kCarryOverlay) == images::kCarryOverlayBytes &&
         ImageBytes(picture, kBanner) <= images::kBannerBytesMost;
}

// From the decoded piece-set picture: the piece images, the flat piece images and the carry
// overlay into the image tables of `data_segment`.
void CutPieceSet(Cpu& cpu, Screen& screen, PictureOps& ops, std::uint16_t data_segment);
// From the decoded interface picture: the banner into the image tables and the icons, one after
// the other, into the icon strip.
void CutInterface(Cpu& cpu, Screen& screen, PictureOps& ops, std::uint16_t data_segment, std::uint16_t icon_strip_segment);

}  // namespace sixtyfour::pictures
