/*
 * Turns piece coordinates and image kinds into far addresses, and reads the overlay's rows. Source
 * addresses lie in the image tables of the data segment, destinations in the video segment.
 * Hidden-page addresses are worked out from the current page offset, so they go stale after a page
 * flip.
 */
#include "adapters/ega/ega_pieces.h"

#include "memory_map/image_tables.h"
#include "platform/segment_access.h"

namespace sixtyfour {

namespace {

FarPtr Window(std::uint16_t offset) { return FarPtr{EgaScreen::kGeometry.segment, offset}; }

std::uint16_t RowAddress(std::uint16_t top, std::int16_t row) {
  return static_cast<std::uint16_t>(top + EgaScreen::kGeometry.RowOffset(row));
}

struct ImageTable {
  std::uint16_t offset = 0;  // plane 0's first row
  std::int16_t rows = 0;
};

ImageTable PieceImage(std::uint8_t type_index, PieceImageKind kind) {
  if (kind == PieceImageKind::kFlat) return {images::FlatPieceImage(type_index), kFlatImageRows};
  return {images::PieceImage(type_index), kUprightImageRows};
}

}  // namespace

FarPtr EgaPieces::ImageTop(std::int16_t x, std::int16_t y, PieceTarget target) {
  const std::uint16_t page = target == PieceTarget::kHiddenPage ? ega_screen_.HiddenPageOffset() : 0;
  return Window(static_cast<std::uint16_t>(page + EgaScreen::kGeometry.RowOffset(y) + (static_cast<std::uint16_t>(x) >> 3)));
}

// The reference point lies kCarriedRows below the block's first row, so the span is taken off.
// With page 0 visible, (80, 100) gives 2000h + 4000 + 10 - 1600 = 10602.
std::uint16_t EgaPieces::BlockTop(std::int16_t x, std::int16_t y) {
  const PixelAddress at = ega_screen_.AddressOf(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
  return static_cast<std::uint16_t>(ega_screen_.HiddenPageOffset() + at.offset - EgaCarriedRoom::kBlockSpan);
}

FarPtr EgaPieces::ImageRows(std::uint8_t type_index, PieceImageKind kind, int plane) {
  const ImageTable image = PieceImage(type_index, kind);
  // Planes follow one another, each holding all the image's rows.
  return Data(image.offset + plane * image.rows * kImageBytesPerRow);
}

std::uint64_t EgaPieces::OverlayRow(int plane, int row, int) {
  constexpr int kPlaneBytes = kOverlayRows * kOverlayPartBytes;
  const FarPtr at = Data(images::kCarryOverlay + plane * kPlaneBytes + row * kOverlayPartBytes);
  return SegmentAccess(cpu_, at.segment).ReadRow(at.offset, kOverlayPartBytes);
}

std::uint64_t EgaPieces::OverlayMaskRow(int row, int part) {
  std::uint64_t mask = 0;
  // A pixel enters the mask if it is set in at least one plane, that is, if its colour is not 0.
  for (int plane = 0; plane < 4; ++plane) mask |= OverlayRow(plane, row, part);
  return mask;
}

FarPtr EgaPieces::CarriedBlockRow(std::int16_t x, std::int16_t y, std::int16_t top) {
  // Here top is a screen row; less the block's first row it becomes a row within the block: y 100
  // and top 70 give 70 - 60 = 10.
  return Window(RowAddress(BlockTop(x, y), static_cast<std::int16_t>(top - (y - kCarriedRows))));
}

}  // namespace sixtyfour
