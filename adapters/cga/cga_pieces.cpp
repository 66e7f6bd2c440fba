/*
 * Turns piece types and pixel positions into far pointers, and overlay rows into their packed
 * bits, for the shared sprite drawing. Images lie in the data segment. Positions go through the
 * interleaved scanline table, which must therefore be built before an address is asked for.
 */
#include "adapters/cga/cga_pieces.h"

#include "memory_map/image_tables.h"
#include "platform/segment_access.h"

namespace sixtyfour {

namespace {

constexpr int kOverlayBytesPerRow = 8;  // 32 pixels; the 20 colour rows, then the 20 mask rows

struct ImageTable {
  std::uint16_t colour = 0;  // the colour rows, then as many mask rows
  std::uint16_t mask = 0;
  std::int16_t rows = 0;
};

// The mask rows follow the colour rows directly, so the mask starts at the image's offset plus its
// row count x 6 bytes.
ImageTable PieceImage(std::uint8_t type_index, PieceImageKind kind) {
  if (kind == PieceImageKind::kFlat) {
    const std::uint16_t at = images::FlatPieceImage(type_index);
    return {at, static_cast<std::uint16_t>(at + kFlatImageRows * CgaPieces::kImageBytesPerRow), kFlatImageRows};
  }
  const std::uint16_t at = images::PieceImage(type_index);
  return {at, static_cast<std::uint16_t>(at + kUprightImageRows * CgaPieces::kImageBytesPerRow), kUprightImageRows};
}

}  // namespace

std::uint16_t CgaPieces::Address(std::int16_t x, std::int16_t y) {
  return cga_screen_.InterleavedAddressOf(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)).offset;
}

FarPtr CgaPieces::ImageTop(std::int16_t x, std::int16_t y, PieceTarget target) {
  const std::uint16_t segment = target == PieceTarget::kHiddenPage ? hidden_page_ : CgaScreen::kGeometry.segment;
  return FarPtr{segment, Address(x, y)};
}

FarPtr CgaPieces::MaskRows(std::uint8_t type_index, PieceImageKind kind, int) { return Data(PieceImage(type_index, kind).mask); }

FarPtr CgaPieces::ImageRows(std::uint8_t type_index, PieceImageKind kind, int) { return Data(PieceImage(type_index, kind).colour); }

// (x, y) is the reference point, 40 rows below the block's top. That is 20 rows of the same bank,
// or 1600 bytes: for x = 0, y = 100 the address 4000 becomes 2400, the start of row 60. y must be
// at least 40, or the offset wraps.
FarPtr CgaPieces::CarriedBlockTop(std::int16_t x, std::int16_t y) {
  return FarPtr{hidden_page_, static_cast<std::uint16_t>(Address(x, y) - CgaCarriedRoom::kBlockSpan)};
}

std::uint64_t CgaPieces::OverlayRow(int, int row, int part) {
  const FarPtr at = Data(images::kCarryOverlay + row * kOverlayBytesPerRow + part * kOverlayPartBytes);
  return SegmentAccess(cpu_, at.segment).ReadRow(at.offset, kOverlayPartBytes);
}

// Mask rows are stored after the colour rows: mask row 0 is stored row 20, at byte 160 of the
// overlay.
std::uint64_t CgaPieces::OverlayMaskRow(int row, int part) { return OverlayRow(0, row + kOverlayRows, part); }

// The address comes from x and top alone; y plays no part.
FarPtr CgaPieces::CarriedBlockRow(std::int16_t x, std::int16_t, std::int16_t top) {
  return FarPtr{hidden_page_, Address(x, top)};
}

}  // namespace sixtyfour
