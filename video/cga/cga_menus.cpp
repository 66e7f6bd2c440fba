#include "video/cga/cga_menus.h"

#include <algorithm>

#include "text/text_string.h"
#include "video/cut_text.h"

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

// The list box's side ornament: C0h is colours 3, 0, 0, 0 and 03h 0, 0, 0, 3 (the ends);
// E9h is 3, 2, 2, 1 (left side) and 6Bh 1, 2, 2, 3 (right side).
constexpr std::uint8_t kOrnamentEndLeft = 0xC0, kOrnamentEndRight = 0x03;
constexpr std::uint8_t kOrnamentSideLeft = 0xE9, kOrnamentSideRight = 0x6B;
constexpr std::uint16_t kMostEntries = 23;
constexpr std::uint16_t kFewestEntryBytes = 2;

FarPtr Display(int offset) { return FarPtr{CgaScreen::kVideoSegment, 0} + offset; }

// The row and byte column of an interleaved offset; row 200 or more when it lies off the screen.
struct RowColumn {
  int row = kRows, column = 0;
};
RowColumn Locate(std::uint16_t position) {
  const bool odd = position >= CgaScreen::kOddRows;
  const int within = position - (odd ? CgaScreen::kOddRows : 0);
  if (within >= kHalfRows * kBytesPerRow) return {};
  return RowColumn{2 * (within / kBytesPerRow) + (odd ? 1 : 0), within % kBytesPerRow};
}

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

std::uint16_t CgaMenus::ScreenPosition(int x, int y) {
  return screen_
      .InterleavedAddressOf(static_cast<std::uint16_t>(std::clamp(x, 0, 319)),
                            static_cast<std::uint16_t>(std::clamp(y, 0, kRows - 1)))
      .offset;
}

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

void CgaMenus::InvertBox(std::uint16_t position, std::uint16_t width, std::uint16_t rows) {
  const RowColumn at = Locate(position);
  screen_.WaitRetrace();
  InvertBytes(at.column, at.row, width / 4, rows);
}

void CgaMenus::OpenBar() {
  // The hidden page becomes the screen as it stands, so that closing a list can restore it.
  for (std::uint16_t half : {std::uint16_t{0}, CgaScreen::kOddRows}) {
    cpu_.MovsW(FarPtr{segments_.hidden_page, half}, Display(half), kHalfRows * kBytesPerRow / 2);
  }
  for (std::uint16_t row = 0; row < kStatusRows; ++row) {
    cpu_.MovsW(FarPtr{segments_.status_save, 0} + (row * kBytesPerRow), Display(CgaScreen::RowOffset(row)),
               kBytesPerRow / 2);
  }
  screen_.WaitRetrace();
  Fill(0, 0, kBytesPerRow * 4, 9, 15);
}

void CgaMenus::CloseBar() {
  Fill(0, 0, kBytesPerRow * 4, 14, 0);
  for (std::uint16_t row = 0; row < kStatusRows; ++row) {
    cpu_.MovsW(Display(CgaScreen::RowOffset(row)), FarPtr{segments_.status_save, 0} + (row * kBytesPerRow),
               kBytesPerRow / 2);
  }
}

ListBox CgaMenus::FitList(ListBox box) {
  box.x = std::min<std::uint16_t>(box.x, (kBytesPerRow - 2 * kFewestEntryBytes) * 4);
  box.entry_bytes = std::clamp<std::uint16_t>(box.entry_bytes, kFewestEntryBytes,
                                              static_cast<std::uint16_t>((kBytesPerRow - box.x / 4) / 2));
  box.entry_count = std::clamp<std::uint16_t>(box.entry_count, 1, kMostEntries);
  return box;
}

void CgaMenus::OpenList(const ListBox& box) {
  const int first = box.x / 4, last = first + 2 * box.entry_bytes - 1;
  const int c8 = 8 * box.entry_count;
  screen_.WaitRetrace();
  Fill(first * 4, 10, (last + 1) * 4, c8 + 10, 15);  // rows 10 .. 8c + 9
  auto row_pair = [&](int row, std::uint8_t left, std::uint8_t right) {
    cpu_.Write8(Display(CgaScreen::RowOffset(row) + first), left);
    cpu_.Write8(Display(CgaScreen::RowOffset(row) + last), right);
  };
  row_pair(12, kOrnamentEndLeft, kOrnamentEndRight);
  for (int row = 13; row <= c8 + 6; ++row) row_pair(row, kOrnamentSideLeft, kOrnamentSideRight);
  row_pair(c8 + 7, kOrnamentEndLeft, kOrnamentEndRight);
}

std::uint16_t CgaMenus::EntryPosition(const ListBox& box, std::uint16_t entry) {
  return static_cast<std::uint16_t>(CgaScreen::RowOffset(8 * entry + 4) + box.x / 4 + 1);
}

void CgaMenus::InvertEntry(const ListBox& box, std::uint16_t entry) {
  screen_.WaitRetrace();
  InvertBytes(box.x / 4 + 1, 8 * entry + 4, 2 * box.entry_bytes - 2, 8);
}

}  // namespace sixtyfour
