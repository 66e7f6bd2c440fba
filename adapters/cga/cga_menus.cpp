/*
 * Picks menu text colours, limits a string to what fits on a row, and saves and restores what the
 * pull-down bar covers. Opening and closing form a pair: CloseBar puts back the rows that
 * KeepUnderBar stored in the status save area.
 */
#include "adapters/cga/cga_menus.h"

#include "platform/segment_access.h"

namespace sixtyfour {

namespace {

constexpr const DisplayGeometry& kGeometry = CgaScreen::kGeometry;
constexpr int kBytesPerRow = kGeometry.bytes_per_row;
constexpr int kCellBytes = 2;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr int kLineFeedBytes = 40;
constexpr std::uint16_t kStatusRows = 11;
constexpr std::uint16_t kHalfRows = 100;

}  // namespace

std::uint16_t CgaMenus::TextColours(MenuText kind) const {
  switch (kind) {
    case MenuText::kMenuTitle:
      return 0x0F01;
    case MenuText::kDimmedEntry:
      return 0x0F0E;
    case MenuText::kMenuItem:
    case MenuText::kBarTitle:
    case MenuText::kEntry:
      return 0x0F0B;
  }
  return 0x0F0B;
}

// Counts string bytes, line feeds included; column is in bytes. From column 10, five characters
// lead to 20, a line feed to 60 and ten more characters to 80, so 16 are taken.
std::uint16_t CgaMenus::CharactersThatFit(FarPtr string, int column, std::uint16_t most) {
  SegmentAccess text(cpu_, string.segment);
  std::uint16_t count = 0;
  for (; count < most && column < kBytesPerRow; ++count) {
    if (text.Read8(string.offset + count) == kLineFeed) {
      column += kLineFeedBytes;
      continue;
    }
    // From an odd column one byte can be left over, too little for a cell: at 79 the count stops.
    if (column + kCellBytes > kBytesPerRow) break;
    column += kCellBytes;
  }
  return count;
}

void CgaMenus::KeepUnderBar() {
  SegmentAccess display(cpu_, kGeometry.segment), hidden(cpu_, segments_.hidden_page),
      status(cpu_, segments_.status_save);
  // The hidden page becomes the screen as it stands, so that closing a list can restore it.
  for (std::uint16_t half : {std::uint16_t{0}, kGeometry.odd_rows}) {
    // 4000 words a bank: its 100 rows, without the unused bytes after them.
    hidden.CopyWordsFrom(half, display, half, kHalfRows * kBytesPerRow / 2);
  }
  for (std::uint16_t row = 0; row < kStatusRows; ++row) {
    // The save area is packed, so row 1 goes from 2000h on the screen to byte 80 here.
    status.CopyWordsFrom(row * kBytesPerRow, display, kGeometry.RowOffset(row), kBytesPerRow / 2);
  }
}

void CgaMenus::CloseBar() {
  // The fill has to come first, or it would wipe the restored rows; rows 11..13 stay colour 0.
  Fill(0, 0, kBytesPerRow * kGeometry.packing.PixelsPerByte(), 14, 0);
  SegmentAccess display(cpu_, kGeometry.segment), status(cpu_, segments_.status_save);
  for (std::uint16_t row = 0; row < kStatusRows; ++row) {
    display.CopyWordsFrom(kGeometry.RowOffset(row), status, row * kBytesPerRow, kBytesPerRow / 2);
  }
}

}  // namespace sixtyfour
