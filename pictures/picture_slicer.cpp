/*
 * Copies fixed rectangles of a decoded picture into packed images, storing all rows of one plane
 * before the next plane's. Both entry points read whatever picture the cutting area holds at that
 * moment. Each must therefore run after its own picture is decoded and before another replaces it.
 */
#include "pictures/picture_slicer.h"

#include "platform/segment_access.h"

namespace sixtyfour::pictures {

namespace {

PictureRect Nth(PictureRect rect, int i) {
  rect.x += i * rect.pixels;
  return rect;
}

// The rectangle's rows to `table`: all its rows of the first plane, then of each next plane.
void Cut(Cpu& cpu, Screen& screen, PictureOps& ops, PictureRect rect, FarPtr table) {
  const DisplayGeometry& picture = ops.CutGeometry();
  const auto width = static_cast<std::uint16_t>(rect.pixels / picture.packing.PixelsPerByte());
  SegmentAccess tables(cpu, table.segment);
  SegmentAccess decoded(cpu, picture.segment);
  for (int plane = 0; plane < picture.planes; ++plane) {
    screen.SelectPlane(plane);
    auto source = static_cast<std::uint16_t>(ops.RowOffset(rect.y) + picture.packing.ByteIndex(rect.x));
    for (int row = 0; row < rect.rows; ++row) {
      // A 24-pixel, 40-row image at 8 pixels per byte is 3 bytes wide, so row 2 of plane 1 lands
      // (40 + 2) * 3 = 126 bytes into the table.
      tables.CopyFrom(table.offset + (plane * rect.rows + row) * width, decoded, source, width);
      source = picture.NextRow(source);
    }
  }
}

// The image, and after it its mask when the piece set carries masks.
void CutMasked(Cpu& cpu, Screen& screen, PictureOps& ops, PictureRect image, PictureRect mask, FarPtr table) {
  Cut(cpu, screen, ops, image, table);
  if (ops.PieceMasks()) Cut(cpu, screen, ops, mask, table + ImageBytes(ops.CutGeometry(), image));
}

}  // namespace

void CutPieceSet(Cpu& cpu, Screen& screen, PictureOps& ops, std::uint16_t data_segment) {
  for (std::uint16_t i = 0; i < images::kPieceImageCount; ++i) {
    CutMasked(cpu, screen, ops, Nth(kPieceImage, i), Nth(kPieceMask, i), FarPtr{data_segment, images::PieceImage(i)});
  }
  for (std::uint16_t i = 0; i < images::kPieceImageCount; ++i) {
    CutMasked(cpu, screen, ops, Nth(kFlatPieceImage, i), Nth(kFlatPieceMask, i), FarPtr{data_segment, images::FlatPieceImage(i)});
  }
  // The overlay's second part takes the mask's place, so it too is cut only with piece masks.
  CutMasked(cpu, screen, ops, kCarryOverlay, kCarryOverlaySecondPart, FarPtr{data_segment, images::kCarryOverlay});
}

void CutInterface(Cpu& cpu, Screen& screen, PictureOps& ops, std::uint16_t data_segment, std::uint16_t icon_strip_segment) {
  Cut(cpu, screen, ops, kBanner, FarPtr{data_segment, images::kBanner});
  for (std::uint16_t i = 0; i < images::kIconCount; ++i) {
    // Icons are packed without gaps: four planes at 8 pixels per byte make 4 * 22 * 32 / 8 = 352
    // bytes, so icon 2 starts at 704.
    Cut(cpu, screen, ops, Nth(kIcon, i), FarPtr{icon_strip_segment, 0} + i * ImageBytes(ops.CutGeometry(), kIcon));
  }
}

}  // namespace sixtyfour::pictures
