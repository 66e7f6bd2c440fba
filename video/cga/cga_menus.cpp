#include "video/cga/cga_menus.h"

#include <algorithm>

#include "video/cut_text.h"
#include "video/text_string.h"

namespace sixtyfour {

namespace {

constexpr int kBytesPerRow = CgaScreen::kBytesPerRow;
constexpr int kRows = 200;
constexpr int kGlyphRows = 8;
constexpr int kCellBytes = 2;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr int kLineFeedBytes = 40;
constexpr std::uint16_t kStatusRows = 11;
constexpr std::uint16_t kHalfRows = 100;

FarPtr Display(int offset) { return FarPtr{CgaScreen::kVideoSegment, 0} + offset; }

std::uint16_t Colours(MenuText kind) {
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

}  // namespace

TextEnd CgaMenus::Text(std::uint16_t string, std::uint16_t position, MenuText kind, std::uint16_t max_characters) {
  const FarPtr text{segments_.data, string};
  const std::uint16_t length = TextLength(cpu_, text);
  const TextEnd nothing{static_cast<std::uint16_t>(string + length), position};
  const RowColumn at = Locate(position);
  // BUGFIX: text whose cells reach below the screen shows the rows that fit.
  const int rows = std::min(kGlyphRows, kRows - at.row);
  if (rows <= 0) return nothing;
  // Characters are taken while their cells end inside the row; a line feed takes no cell but
  // moves 40 bytes on, so at most 40 characters and 2 line feeds are taken.
  std::uint16_t count = 0;
  for (int column = at.column; count < std::min(DrawnLength(length), max_characters) && column < kBytesPerRow; ++count) {
    if (cpu_.Read8(text + count) == kLineFeed) {
      column += kLineFeedBytes;
      continue;
    }
    if (column + kCellBytes > kBytesPerRow) break;
    column += kCellBytes;
  }
  if (count == 0) return nothing;
  const std::uint16_t drawn = CutText(cpu_, segments_.data, string, length, count, segments_.scratch);
  const TextEnd end = text_.OpaqueText(drawn, position, Colours(kind), static_cast<std::uint16_t>(rows));
  return TextEnd{nothing.string_end, end.next_offset};
}

void CgaMenus::KeepUnderBar() {
  // The hidden page becomes the screen as it stands, so that closing a list can restore it.
  for (std::uint16_t half : {std::uint16_t{0}, CgaScreen::kOddRows}) {
    cpu_.MovsW(FarPtr{segments_.hidden_page, half}, Display(half), kHalfRows * kBytesPerRow / 2);
  }
  for (std::uint16_t row = 0; row < kStatusRows; ++row) {
    cpu_.MovsW(FarPtr{segments_.status_save, 0} + (row * kBytesPerRow), Display(CgaScreen::RowOffset(row)),
               kBytesPerRow / 2);
  }
}

void CgaMenus::CloseBar() {
  // The clearing goes first, since it would wipe the restored rows; rows 11..13 stay colour 0.
  Fill(0, 0, kBytesPerRow * 4, 14, 0);
  for (std::uint16_t row = 0; row < kStatusRows; ++row) {
    cpu_.MovsW(Display(CgaScreen::RowOffset(row)), FarPtr{segments_.status_save, 0} + (row * kBytesPerRow),
               kBytesPerRow / 2);
  }
}

}  // namespace sixtyfour
