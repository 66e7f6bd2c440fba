/*
 * Supplies the piece drawing with CGA addresses and image rows, keeps the background under the
 * carried piece, and draws the carry overlay into the hidden page. SaveCarriedBackground copies a
 * block of the hidden page to the data segment and remembers its place in address_, from which
 * RestoreCarriedBackground puts it back. Offsets come from the interleaved layout, so the row
 * loops step with NextRow.
 */
#include "video/cga/cga_pieces.h"


#include "memory_map/image_tables.h"
#include "video/sprite_rows.h"

namespace sixtyfour {

namespace {

constexpr int kImageBytesPerRow = 6;    // 24 pixels
constexpr int kOverlayBytesPerRow = 8;  // 32 pixels, drawn as two halves of 4 bytes
constexpr int kOverlayHalfBytes = 4;
constexpr std::int16_t kOverlayRows = 20;
// Two rows share each 80-byte step, one in either bank, so 40 rows are 20 x 80 = 1600 bytes.
constexpr std::uint16_t kBlockSpan = kCarriedRows * CgaScreen::kBytesPerRow / 2;  // 40 rows up: the same bank

struct ImageTable {
  std::uint16_t colour = 0;  // the colour rows, then as many mask rows
  std::uint16_t mask = 0;
  std::int16_t rows = 0;
};

// The mask follows the colour rows directly: for an upright image of 40 rows that is 40 x 6 = 240
// bytes on.
ImageTable PieceImage(std::uint8_t type_index, PieceImageKind kind) {
  if (kind == PieceImageKind::kFlat) {
    const std::uint16_t at = images::FlatPieceImage(type_index);
    return {at, static_cast<std::uint16_t>(at + kFlatImageRows * kImageBytesPerRow), kFlatImageRows};
  }
  const std::uint16_t at = images::PieceImage(type_index);
  return {at, static_cast<std::uint16_t>(at + kUprightImageRows * kImageBytesPerRow), kUprightImageRows};
}

}  // namespace

FarPtr CgaPieces::ImageTop(std::int16_t x, std::int16_t y, PieceTarget target) {
  const std::uint16_t segment = target == PieceTarget::kHiddenPage ? segments_.hidden_page : CgaScreen::kVideoSegment;
  return FarPtr{segment, screen_.InterleavedAddressOf(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)).offset};
}

void CgaPieces::RestoreCarriedBackground() {
  // Address 0 stands for no saved block.
  if (address_ == 0) return;
  std::uint16_t offset = static_cast<std::uint16_t>(address_ - kBlockSpan);
  for (std::int16_t row = 0; row < kCarriedRows; ++row) {
    cpu_.MovsB(FarPtr{segments_.hidden_page, offset}, FarPtr{segments_.data, Room(kBackground + row * kBlockBytes)}, kBlockBytes);
    offset = CgaScreen::NextRow(offset);
  }
}

void CgaPieces::SaveCarriedBackground(std::int16_t x, std::int16_t y) {
  address_ = screen_.InterleavedAddressOf(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)).offset;
  std::uint16_t offset = static_cast<std::uint16_t>(address_ - kBlockSpan);
  for (std::int16_t row = 0; row < kCarriedRows; ++row) {
    cpu_.MovsB(FarPtr{segments_.data, Room(kBackground + row * kBlockBytes)}, FarPtr{segments_.hidden_page, offset}, kBlockBytes);
    offset = CgaScreen::NextRow(offset);
  }
}

std::uint64_t CgaPieces::ImageMaskRow(std::uint8_t type_index, PieceImageKind kind, int row) {
  return ReadRow(cpu_, Data(PieceImage(type_index, kind).mask + row * kImageBytesPerRow), kImageBytesPerRow);
}

// The unnamed argument is ignored: a CGA row holds both bits of a pixel together, so there is one
// set of colour rows.
std::uint64_t CgaPieces::ImageRow(std::uint8_t type_index, PieceImageKind kind, int, int row) {
  return ReadRow(cpu_, Data(PieceImage(type_index, kind).colour + row * kImageBytesPerRow), kImageBytesPerRow);
}

FarPtr CgaPieces::CarriedBlockTop(std::int16_t x, std::int16_t y) {
  return FarPtr{segments_.hidden_page,
                static_cast<std::uint16_t>(
                    screen_.InterleavedAddressOf(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)).offset - kBlockSpan)};
}

// The block covers rows y - 40 to y - 1. With y = 100 and top = 50, `first` is -10, so overlay
// rows 0 to 9 are skipped and row 10 meets block row 0.
void CgaPieces::DrawCarryOverlay(std::int16_t x, std::int16_t y, std::int16_t top) {
  const std::int16_t first = static_cast<std::int16_t>(top - (y - kCarriedRows));
  std::uint16_t offset = screen_.InterleavedAddressOf(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(top)).offset;
  const int shift = 2 * (x & 3);
  constexpr std::uint16_t kMaskRows = kOverlayRows * kOverlayBytesPerRow;
  for (std::int16_t row = 0; row < kOverlayRows; ++row) {
    const std::int16_t block_row = static_cast<std::int16_t>(first + row);
    if (block_row >= 0 && block_row < kCarriedRows) {
      // A half is 4 bytes, and the shift of up to 6 bits pushes pixels into a fifth, so occlusion
      // and merge take 5 bytes.
      for (int half = 0; half < 2; ++half) {
        const auto image = static_cast<std::uint16_t>(images::kCarryOverlay + row * kOverlayBytesPerRow + half * kOverlayHalfBytes);
        const std::uint64_t occlusion =
            ReadRow(cpu_, Data(Room(static_cast<std::uint16_t>(kOcclusionMask + block_row * kBlockBytes + half * kOverlayHalfBytes))),
                    kOverlayHalfBytes + 1);
        // Overlay pixels are drawn just where the occlusion mask has its bits set too.
        const std::uint64_t mask = (ReadRow(cpu_, Data(image + kMaskRows), kOverlayHalfBytes) >> shift) & occlusion;
        const std::uint64_t colour = ReadRow(cpu_, Data(image), kOverlayHalfBytes) >> shift;
        MergeRow(cpu_, FarPtr{segments_.hidden_page, 0} + (offset + half * kOverlayHalfBytes), mask, colour, kOverlayHalfBytes + 1);
      }
    }
    // Skipped rows move the offset on as well, which keeps image and page rows in step.
    offset = CgaScreen::NextRow(offset);
  }
}

}  // namespace sixtyfour
