/*
 * Draws a menu's graphics straight into display memory: solid fills, bit inversions, texts cut to
 * their row, and the white boxes of the bar and the list. Fill and InvertBytes cut what they are
 * given to the screen, and Locate turns a byte address back into a row and column so that work
 * starting from an address can be cut too. The background object keeps an area before the bar or a
 * list turns it white, and puts it back as the last step of closing. A list box has to go through
 * FitList first, because OpenList writes the ornament bytes without cutting them.
 */
#include "menus/menu_drawing.h"

#include <algorithm>
#include <array>

#include "menus/cut_text.h"
#include "platform/row_bytes.h"
#include "platform/segment_access.h"
#include "video/scanline_tables.h"
#include "video/text_string.h"

namespace sixtyfour {

namespace {

// Also the row Locate returns for an address on no row, which makes the rows left to draw come out
// as 0.
constexpr int kRows = 200;
constexpr int kGlyphRows = 8;
constexpr std::uint8_t kWhite = 15;
constexpr int kBarRows = 9;
constexpr std::uint8_t kLineFeed = 0x0A;
// A list box is at most 23 entries high (8c + 10 <= 200) and at least 2 bytes wide.
constexpr std::uint16_t kMostEntries = 23;
constexpr std::uint16_t kFewestEntryBytes = 2;

}  // namespace

// The table holds one 16-bit word per row, hence 2 * y. Clamping comes before both look-ups: y =
// 250 reads the word for row 199, at byte 398.
std::uint16_t MenuDrawing::ScreenPosition(int x, int y) {
  const int width = geometry_.bytes_per_row * geometry_.packing.PixelsPerByte();
  const std::uint16_t row = data_.Read16(scanline::kScanlineTable + 2 * (std::clamp(y, 0, kRows - 1) & 0xFF));
  return static_cast<std::uint16_t>(row + geometry_.packing.ByteIndex(std::clamp(x, 0, width - 1)));
}

// The rows are searched one by one, so nothing here depends on their order in memory. The address
// counts from the start of a page; InvertBytes adds each page's base itself.
MenuDrawing::RowColumn MenuDrawing::Locate(std::uint16_t position) const {
  for (int row = 0; row < kRows; ++row) {
    const int column = position - geometry_.RowOffset(row);
    if (column >= 0 && column < geometry_.bytes_per_row) return {row, column};
  }
  return {kRows, 0};
}

std::uint16_t MenuDrawing::TextColours(MenuText kind) const {
  switch (kind) {
    case MenuText::kMenuTitle: return form_.colours.menu_title;
    case MenuText::kMenuItem: return form_.colours.menu_item;
    case MenuText::kBarTitle: return form_.colours.bar_title;
    case MenuText::kEntry: return form_.colours.entry;
    case MenuText::kDimmedEntry: return form_.colours.dimmed_entry;
  }
  // Reached only by a value outside the enumeration, since each named kind returns above.
  return form_.colours.menu_item;
}

// A cell takes a byte for each bit of a pixel, as in the text drawing.
std::uint16_t MenuDrawing::CharactersThatFit(FarPtr string, int column, std::uint16_t most) {
  const int cell_bytes = geometry_.packing.bits_per_pixel;
  SegmentAccess text(cpu_, string.segment);
  std::uint16_t count = 0;
  for (; count < most && column < geometry_.bytes_per_row; ++count) {
    // A line feed counts as a character although it draws nothing. If it moves the column past the
    // row's end, the loop stops with the line feed still counted.
    if (form_.line_feed_bytes != 0 && text.Read8(string.offset + count) == kLineFeed) {
      column += form_.line_feed_bytes;
      continue;
    }
    // A cell is drawn whole or not at all: with 2-byte cells in an 80-byte row, text from column
    // 77 gets one cell (77 and 78), and the next would need byte 80.
    if (column + cell_bytes > geometry_.bytes_per_row) break;
    column += cell_bytes;
  }
  return count;
}

TextEnd MenuDrawing::Text(std::uint16_t string, std::uint16_t position, MenuText kind, std::uint16_t max_characters) {
  const std::uint16_t length = TextLength(data_, string);
  // Taken from the whole string before any cutting, so a caller can step to the next string even
  // when nothing is drawn.
  const TextEnd nothing{static_cast<std::uint16_t>(string + length), position};
  const RowColumn at = Locate(position);
  // BUGFIX: text whose cells reach below the screen shows the rows that fit, on every page.
  const int rows = std::min(kGlyphRows, kRows - at.row);
  if (rows <= 0) return nothing;
  const std::uint16_t count = CharactersThatFit(data_.At(string), at.column, std::min(DrawnLength(length), max_characters));
  if (count == 0) return nothing;
  const std::uint16_t drawn = CutText(cpu_, data_.segment(), string, length, count, scratch_);
  const TextEnd end = text_.OpaqueText(drawn, position, TextColours(kind), static_cast<std::uint16_t>(rows));
  // The string end is the uncut string's, as the drawing worked on `drawn`, which need not be the
  // caller's string.
  return TextEnd{nothing.string_end, end.next_offset};
}

// A second call with the same box restores the pixels. Partial bytes are dropped: at 8 pixels a
// byte, a width of 20 inverts 2 bytes, 16 pixels.
void MenuDrawing::InvertBox(std::uint16_t position, std::uint16_t width, std::uint16_t rows) {
  const RowColumn at = Locate(position);
  screen_.WaitRetrace();
  InvertBytes(at.column, at.row, width / geometry_.packing.PixelsPerByte(), rows);
}

void MenuDrawing::Fill(int left, int top, int right, int bottom, std::uint8_t colour) {
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, geometry_.bytes_per_row * geometry_.packing.PixelsPerByte()), bottom = std::min(bottom, kRows);
  // An empty or wholly off-screen box ends here, before right - 1 is taken as the last pixel.
  if (left >= right || top >= bottom) return;
  const RowSpan span = RowSpanOf(geometry_.packing, left, right - 1);
  const int first_byte = geometry_.packing.ByteIndex(left);
  SegmentAccess display(cpu_, geometry_.segment);
  for (int plane = 0; plane < geometry_.planes; ++plane) {
    screen_.SelectPlane(plane);
    // Colour 8 (binary 1000) gives 00h in planes 0 to 2 and FFh in plane 3; with a single plane
    // only bit 0 counts, so 7 and 15 fill and 8 clears.
    const std::array<std::uint8_t, 1> pixels{static_cast<std::uint8_t>(((colour >> plane) & 1) ? 0xFF : 0x00)};
    for (int row = top; row < bottom; ++row) {
      for (int page = 0; page < geometry_.page_count; ++page) {
        display.MergeSpan<1>(geometry_.pages[page] + geometry_.RowOffset(row) + first_byte, span, pixels, 0);
      }
    }
  }
}

void MenuDrawing::InvertBytes(int column, int row, int columns, int rows) {
  // The start is limited before the counts, so the space left is never negative and the clamps
  // below have valid bounds.
  column = std::min(column, static_cast<int>(geometry_.bytes_per_row)), row = std::min(row, kRows);
  columns = std::clamp(columns, 0, geometry_.bytes_per_row - column), rows = std::clamp(rows, 0, kRows - row);
  SegmentAccess display(cpu_, geometry_.segment);
  for (int plane = 0; plane < geometry_.planes; ++plane) {
    screen_.SelectPlane(plane);
    for (int r = 0; r < rows; ++r) {
      for (int page = 0; page < geometry_.page_count; ++page) {
        const int base = geometry_.pages[page] + geometry_.RowOffset(row + r) + column;
        for (int c = 0; c < columns; ++c) display.Write8(base + c, static_cast<std::uint8_t>(~display.Read8(base + c)));
      }
    }
  }
}

void MenuDrawing::OpenBar() {
  background_->KeepUnderBar();
  screen_.WaitRetrace();
  Fill(0, 0, geometry_.bytes_per_row * geometry_.packing.PixelsPerByte(), kBarRows, kWhite);
}

void MenuDrawing::CloseBar() {
  // Clearing has to come before the put-back, or it would wipe what has just returned. With
  // cleared_bar_rows at 0, Fill does nothing.
  Fill(0, 0, geometry_.bytes_per_row * geometry_.packing.PixelsPerByte(), form_.cleared_bar_rows, 0);
  background_->PutBackUnderBar();
}

ListBox MenuDrawing::FitList(ListBox box) const {
  const int per_byte = geometry_.packing.PixelsPerByte();
  const int cell = form_.list_box.cell_bytes;
  // x is fitted first because the longest entry depends on it. With 80 bytes a row, 8 pixels a
  // byte and 1-byte cells, x = 639 becomes 624, which leaves exactly the 2 bytes an entry needs at
  // least.
  box.x = std::min<std::uint16_t>(box.x, static_cast<std::uint16_t>((geometry_.bytes_per_row - cell * kFewestEntryBytes) * per_byte));
  box.entry_bytes = std::clamp<std::uint16_t>(box.entry_bytes, kFewestEntryBytes,
                                              static_cast<std::uint16_t>((geometry_.bytes_per_row - box.x / per_byte) / cell));
  box.entry_count = std::clamp<std::uint16_t>(box.entry_count, 1, kMostEntries);
  return box;
}

void MenuDrawing::OpenList(const ListBox& box) {
  const ListBoxForm form = form_.list_box;
  const int per_byte = geometry_.packing.PixelsPerByte();
  const int first = box.x / per_byte, last = first + form.cell_bytes * box.entry_bytes - 1;
  const int c8 = 8 * box.entry_count;
  background_->KeepUnderList(box);
  screen_.WaitRetrace();
  // With top_row 10 and entry_count 5 the white rows are 10 to 49, the ornament's ends lie on rows
  // 12 and 47 and its sides on rows 13 to 46.
  Fill(first * per_byte, form.top_row, (last + 1) * per_byte, c8 + form.top_row, kWhite);
  // Fill leaves the last plane selected, so the ornament's plane is chosen again; the other planes
  // keep their white.
  screen_.SelectPlane(form.ornament_plane);
  SegmentAccess display(cpu_, geometry_.segment);
  for (int page = 0; page < geometry_.page_count; ++page) {
    auto row_pair = [&](int row, std::uint8_t left, std::uint8_t right) {
      const int base = geometry_.pages[page] + geometry_.RowOffset(row);
      display.Write8(base + first, left);
      display.Write8(base + last, right);
    };
    row_pair(form.top_row + 2, form.end_left, form.end_right);
    for (int row = form.top_row + 3; row <= c8 + form.top_row - 4; ++row) row_pair(row, form.side_left, form.side_right);
    row_pair(c8 + form.top_row - 3, form.end_left, form.end_right);
  }
}

// Entry e's text cells start 8e - 6 rows below the box's first row, one byte in from its left edge.
std::uint16_t MenuDrawing::EntryPosition(const ListBox& box, std::uint16_t entry) const {
  // Entry 1 starts 2 rows below the box's top. Entry entry_count - 1, the last one drawn, leaves 6
  // rows free beneath it.
  return static_cast<std::uint16_t>(geometry_.RowOffset(8 * entry + form_.list_box.top_row - 6) + box.x / geometry_.packing.PixelsPerByte() + 1);
}

// Covers the same rows as EntryPosition's text and leaves out the first and last byte columns,
// which hold the ornament: 10 entry bytes of 1-byte cells invert 8 bytes. A second call takes the
// highlight off.
void MenuDrawing::InvertEntry(const ListBox& box, std::uint16_t entry) {
  const ListBoxForm form = form_.list_box;
  screen_.WaitRetrace();
  InvertBytes(box.x / geometry_.packing.PixelsPerByte() + 1, 8 * entry + form.top_row - 6,
              form.cell_bytes * box.entry_bytes - 2, 8);
}

}  // namespace sixtyfour
