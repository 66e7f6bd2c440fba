#include "pictures/picture_slicer.h"

#include "platform/segment_access.h"

namespace sixtyfour::pictures {

namespace {

PictureRect Nth(PictureRect rect, int i) {
  rect.x += i * rect.pixels;
  return rect;
}

// The rectangle's rows to `table`: all its rows of the first plane, then of each next plane.
void Cut(Cpu& cpu, PictureOps& ops, const PictureCutLayout& layout, PictureRect rect, FarPtr table) {
  const auto width = static_cast<std::uint16_t>(rect.pixels / layout.packing.PixelsPerByte());
  SegmentAccess tables(cpu, table.segment);
  SegmentAccess picture(cpu, layout.segment);
  for (int plane = 0; plane < layout.planes; ++plane) {
    ops.SelectPlane(plane);
    auto source = static_cast<std::uint16_t>(ops.RowOffset(rect.y) + layout.packing.ByteIndex(rect.x));
    for (int row = 0; row < rect.rows; ++row) {
      tables.CopyFrom(table.offset + (plane * rect.rows + row) * width, picture, source, width);
      source = ops.NextRow(source);
    }
  }
}

// The image, and after it its mask when the piece set carries masks.
void CutMasked(Cpu& cpu, PictureOps& ops, const PictureCutLayout& layout, PictureRect image, PictureRect mask,
               FarPtr table) {
  Cut(cpu, ops, layout, image, table);
  if (layout.piece_masks) Cut(cpu, ops, layout, mask, table + ImageBytes(layout, image));
}

}  // namespace

void CutPieceSet(Cpu& cpu, PictureOps& ops, std::uint16_t data_segment) {
  const PictureCutLayout layout = ops.CutLayout();
  for (std::uint16_t i = 0; i < images::kPieceImageCount; ++i) {
    CutMasked(cpu, ops, layout, Nth(kPieceImage, i), Nth(kPieceMask, i), FarPtr{data_segment, images::PieceImage(i)});
  }
  for (std::uint16_t i = 0; i < images::kPieceImageCount; ++i) {
    CutMasked(cpu, ops, layout, Nth(kFlatPieceImage, i), Nth(kFlatPieceMask, i),
              FarPtr{data_segment, images::FlatPieceImage(i)});
  }
  CutMasked(cpu, ops, layout, kCarryOverlay, kCarryOverlaySecondPart, FarPtr{data_segment, images::kCarryOverlay});
}

void CutInterface(Cpu& cpu, PictureOps& ops, std::uint16_t data_segment, std::uint16_t icon_strip_segment) {
  const PictureCutLayout layout = ops.CutLayout();
  Cut(cpu, ops, layout, kBanner, FarPtr{data_segment, images::kBanner});
  for (std::uint16_t i = 0; i < images::kIconCount; ++i) {
    Cut(cpu, ops, layout, Nth(kIcon, i), FarPtr{icon_strip_segment, 0} + i * ImageBytes(layout, kIcon));
  }
}

}  // namespace sixtyfour::pictures
