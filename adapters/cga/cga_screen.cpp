/*
 * Implements the screen model with three row-addressed memories: display, hidden page and
 * off-screen copy. A restore takes rows from the linear off-screen copy to the interleaved hidden
 * page, and a show copies the play area from there to the display. Pixel addresses are read from
 * tables in the data segment, so BuildScanlineTables has to run before them.
 */
#include "adapters/cga/cga_screen.h"

#include <array>

#include "platform/segment_access.h"
#include "video/scanline_tables.h"

namespace sixtyfour {

namespace {

// 6845 CRTC (3D4h/3D5h) Vertical Displayed Register, index 06h, in character rows of two scan lines.
constexpr std::uint16_t kCrtcIndex = 0x3D4;
constexpr std::uint8_t kVerticalDisplayed = 0x06;
// 100 character rows of two scan lines: the full 200 lines.
constexpr std::uint8_t kAllRows = 0x64;
// Status register: bit 3 is the vertical retrace.
constexpr std::uint16_t kStatus = 0x3DA;
constexpr std::uint8_t kVerticalRetrace = 0x08;

constexpr std::uint16_t kWordsPerRow = CgaScreen::kBytesPerRow / 2;

// The interleaved offsets of the play area's rows, top to bottom.
constexpr std::array<std::uint16_t, CgaScreen::kPlayAreaRows> kPlayAreaRowOffsets = [] {
  // Neighbouring rows lie in different banks: row 12 is at 480, row 13 at 2000h + 480.
  std::array<std::uint16_t, CgaScreen::kPlayAreaRows> offsets{};
  for (std::uint16_t i = 0; i < CgaScreen::kPlayAreaRows; ++i) {
    offsets[i] = static_cast<std::uint16_t>(CgaScreen::kGeometry.RowOffset(CgaScreen::kPlayAreaFirstRow + i));
  }
  return offsets;
}();
constexpr PageRows kPlayAreaPageRows = PageRows::Of(kPlayAreaRowOffsets, kWordsPerRow);

// The interleaved offsets of rows 0..198, which the off-screen copy's rows restore.
constexpr std::array<std::uint16_t, 199> kRestoredRowOffsets = [] {
  std::array<std::uint16_t, 199> offsets{};
  for (std::uint16_t y = 0; y < offsets.size(); ++y) offsets[y] = static_cast<std::uint16_t>(CgaScreen::kGeometry.RowOffset(y));
  return offsets;
}();
constexpr PageRows kRestoredPageRows = PageRows::Of(kRestoredRowOffsets, kWordsPerRow);

}  // namespace

// BIOS video service 00h in AH, mode 04h in AL.
void CgaScreen::SetVideoMode() {
  Registers r;
  r.ax = 0x0004;
  cpu_.Int86(0x10, r);
}

// Fills both tables with one word per row. The interleaved offset is stepped from row to row: 0,
// 2000h, 80, 2000h + 80.
void CgaScreen::BuildScanlineTables() {
  std::uint16_t interleaved = 0;
  for (std::uint16_t y = 0; y < scanline::kScanlineEntries; ++y) {
    data_.Write16(scanline::kLinearScanlineTable + 2 * y, static_cast<std::uint16_t>(y * kBytesPerRow));
    data_.Write16(scanline::kScanlineTable + 2 * y, interleaved);
    interleaved = kGeometry.NextRow(interleaved);
  }
}

// The row's offset comes from the table, x / 4 adds the byte and x mod 4 picks the pixel. For x =
// 13, y = 5 the interleaved table gives 2000h + 160, so the result is 2000h + 163, pixel 1; the
// linear one gives 403. Only the low 8 bits of y count.
CgaPixelAddress CgaScreen::AddressOf(std::uint16_t table, std::uint16_t x, std::uint16_t y) {
  const std::uint16_t row = data_.Read16(table + 2 * (y & 0xFF));
  return CgaPixelAddress{static_cast<std::uint16_t>(row + (x >> 2)), static_cast<std::uint8_t>(x & 3)};
}

void CgaScreen::WaitRetrace() {
  cpu_.In8Until(kStatus, kVerticalRetrace, kVerticalRetrace);
}

// The wait comes first so that the copy starts in the vertical retrace, which keeps tearing down.
void CgaScreen::ShowHiddenPlayArea() {
  WaitRetrace();
  CopyHiddenPlayArea();
}

// Rows 0..11 and 192..199 of the screen are left alone, so the status line survives.
void CgaScreen::CopyHiddenPlayArea() {
  video_.CopyRowsFrom(hidden_, kPlayAreaPageRows);
}

// Source rows are 80 bytes apart from offset 0; each lands at its interleaved offset.
void CgaScreen::RestoreHiddenPage() { hidden_.CopyRowsFrom(offscreen_, 0, kBytesPerRow, kRestoredPageRows); }

void CgaScreen::ClearStatusLine() {
  std::uint16_t offset = 0;
  for (int row = 0; row < 11; ++row) {
    video_.FillWords(offset, 0, kWordsPerRow);
    offset = kGeometry.NextRow(offset);
  }
}

// 8192 words are the whole 16 KB, both banks with the unused bytes after their rows.
void CgaScreen::ClearScreen() { video_.FillWords(0, 0, 8192); }

void CgaScreen::ClearHiddenPage() { hidden_.FillWords(0, 0, 8000); }

void CgaScreen::ClearScratchArea() { SegmentAccess(cpu_, segments_.scratch).FillWords(0, 0, 16384); }

// The index register must be written first: it selects the register that the data port then sets.
void CgaScreen::SetVerticalDisplayed(std::uint8_t rows) {
  cpu_.Out8(kCrtcIndex, kVerticalDisplayed);
  cpu_.Out8(kCrtcIndex + 1, rows);
}

// With no rows displayed the picture disappears, but display memory keeps its contents and can
// still be written.
void CgaScreen::BlankDisplay() { SetVerticalDisplayed(0); }

void CgaScreen::ShowDisplay() { SetVerticalDisplayed(kAllRows); }

}  // namespace sixtyfour
