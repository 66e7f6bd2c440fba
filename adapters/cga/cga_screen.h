// The screen model on the CGA in mode 04h: one page of display memory at B800h with rows
// interleaved (even rows from 0000h, odd rows from 2000h, 80 bytes a row, four pixels a byte with
// the leftmost in bits 7..6); the hidden page is a buffer in main memory with the same layout, the
// off-screen copy a linear buffer (row y at y x 80). Nothing flips pages.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "platform/segment_access.h"
#include "video/scanline_tables.h"
#include "video/screen.h"

namespace sixtyfour {

struct CgaPixelAddress {
  std::uint16_t offset = 0;
  std::uint8_t pixel = 0;  // x mod 4: 0 in bits 7..6 .. 3 in bits 1..0
};

struct CgaSegments {
  std::uint16_t data = 0;         // the scanline tables
  std::uint16_t hidden_page = 0;  // the start of the file buffer
  std::uint16_t offscreen = 0;
  std::uint16_t scratch = 0;      // the pick buffer's segment, where pictures are decoded to be cut
};

class CgaScreen final : public Screen {
 public:
  static constexpr std::uint16_t kVideoSegment = 0xB800;
  static constexpr std::uint16_t kBytesPerRow = 80;
  static constexpr std::uint16_t kOddRows = 0x2000;
  static constexpr std::uint16_t kPlayAreaFirstRow = 12;
  static constexpr std::uint16_t kPlayAreaRows = 180;  // rows 12..191

  static constexpr DisplayGeometry kGeometry{
      .packing = kTwoBitPixels, .planes = 1, .segment = kVideoSegment, .bytes_per_row = kBytesPerRow, .odd_rows = kOddRows};

  CgaScreen(Cpu& cpu, const CgaSegments& segments)
      : cpu_(cpu),
        segments_(segments),
        offscreen_geometry_{.packing = kTwoBitPixels,
                            .planes = 1,
                            .segment = segments.offscreen,
                            .bytes_per_row = kBytesPerRow,
                            .plane_bytes = 200 * kBytesPerRow},
        data_(cpu, segments.data),
        video_(cpu, kVideoSegment),
        hidden_(cpu, segments.hidden_page),
        offscreen_(cpu, segments.offscreen) {}

  std::uint8_t AdapterLetter() const override { return 'C'; }
  const DisplayGeometry& Geometry() const override { return kGeometry; }
  const DisplayGeometry& OffscreenGeometry() const override { return offscreen_geometry_; }
  void SelectPlane(int) override {}
  void SetVideoMode() override;
  void BuildScanlineTables() override;
  void ResetVisiblePageOffset() override {}
  void WaitRetrace() override;
  void SetStandardPalette() override {}
  void RestoreHiddenPlayArea() override { RestoreHiddenPage(); }
  void ShowHiddenPlayArea() override;
  void ClearStatusLine() override;
  void ClearPages() override { ClearScreen(); }
  void ResetHiddenPage() override { ClearHiddenPage(); }

  // Pixel (x, y) in the off-screen copy's linear layout and in the interleaved one: a read of that
  // layout's scanline table.
  CgaPixelAddress LinearAddressOf(std::uint16_t x, std::uint16_t y) { return AddressOf(scanline::kLinearScanlineTable, x, y); }
  CgaPixelAddress InterleavedAddressOf(std::uint16_t x, std::uint16_t y) { return AddressOf(scanline::kScanlineTable, x, y); }

  // The copy of show hidden play area without its retrace wait, for a frame that began with one.
  void CopyHiddenPlayArea();
  void RestoreHiddenPage();
  void ClearScreen();
  void ClearHiddenPage();
  void ClearScratchArea();
  void BlankDisplay();
  void ShowDisplay();

 private:
  CgaPixelAddress AddressOf(std::uint16_t table, std::uint16_t x, std::uint16_t y);
  void SetVerticalDisplayed(std::uint8_t rows);

  Cpu& cpu_;
  CgaSegments segments_;
  DisplayGeometry offscreen_geometry_;
  SegmentAccess data_;  // the scanline tables
  SegmentAccess video_;
  SegmentAccess hidden_;
  SegmentAccess offscreen_;
};

}  // namespace sixtyfour
