// The screen model on the EGA in mode 0Dh: four planes of two pages in the window at A000h
// (page 0 at 0000h, page 1 at 2000h, 8000 bytes a plane each), 40 bytes a row, the leftmost pixel
// of a byte in bit 7; the off-screen copy in a segment of its own, plane k at k x 8000.
#pragma once

#include <array>
#include <cstdint>

#include "platform/cpu.h"
#include "platform/segment_access.h"
#include "video/scanline_tables.h"
#include "video/screen.h"

namespace sixtyfour {

// The map mask and the read plane last programmed. The tick handler takes a copy before it draws
// and puts it back before it returns.
struct PlaneState {
  std::uint8_t map_mask = 0x0F;
  std::uint8_t read_plane = 0;
  constexpr bool operator==(const PlaneState&) const = default;
};

struct PixelAddress {
  std::uint16_t offset = 0;  // within one plane of a page, without the page offset
  std::uint8_t bit = 0;      // x mod 8: bit 7 - bit of the byte
};

using Palette = std::array<std::uint8_t, 16>;

class EgaScreen final : public Screen {
 public:
  static constexpr std::uint16_t kVideoSegment = 0xA000;
  static constexpr std::uint16_t kPage1 = 0x2000;
  static constexpr std::uint16_t kBytesPerRow = 40;
  static constexpr std::uint16_t kPlaneBytes = 8000;
  static constexpr std::uint16_t kPlayAreaOffset = 11 * kBytesPerRow;  // row 11
  static constexpr std::uint16_t kPlayAreaWords = 181 * kBytesPerRow / 2;  // rows 11..191

  // Palette values are RGBI for the 200-line monitor: index 0 shows the same blue as 1, 13 black.
  static constexpr Palette kStandardPalette{0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                            0x10, 0x11, 0x12, 0x13, 0x14, 0x00, 0x16, 0x17};
  static constexpr Palette kBlackPalette{};

  static constexpr DisplayGeometry kGeometry{.packing = kOneBitPixels,
                                             .planes = 4,
                                             .segment = kVideoSegment,
                                             .bytes_per_row = kBytesPerRow,
                                             .pages = {0, kPage1},
                                             .page_count = 2};

  EgaScreen(Cpu& cpu, std::uint16_t data_segment, std::uint16_t offscreen_segment)
      : cpu_(cpu),
        offscreen_(offscreen_segment),
        offscreen_geometry_{.packing = kOneBitPixels,
                            .planes = 4,
                            .segment = offscreen_segment,
                            .bytes_per_row = kBytesPerRow,
                            .plane_bytes = kPlaneBytes},
        tables_(cpu, data_segment) {}

  std::uint8_t AdapterLetter() const override { return 'E'; }
  const DisplayGeometry& Geometry() const override { return kGeometry; }
  const DisplayGeometry& OffscreenGeometry() const override { return offscreen_geometry_; }
  void SelectPlane(int plane) override { PlaneSelect(static_cast<std::uint8_t>(plane)); }
  void SetVideoMode() override;
  void BuildScanlineTables() override;
  void ResetVisiblePageOffset() override { visible_page_offset_ = 0; }
  void WaitRetrace() override;
  void SetStandardPalette() override { SetPalette(kStandardPalette); }
  void RestoreHiddenPlayArea() override;
  void ShowHiddenPlayArea() override;
  void ClearStatusLine() override;
  void ClearPages() override { ClearBothPages(); }
  void ResetHiddenPage() override { ShowHiddenPlayArea(); }

  // Pixel (x, y) within a plane of a page: a read of the scanline table.
  PixelAddress AddressOf(std::uint16_t x, std::uint16_t y);

  // The only ways the map mask and the read plane are programmed: each updates the recorded
  // state and both registers with interrupts off, so a tick always finds them consistent.
  void PlaneSelect(std::uint8_t plane);
  void SetPlaneMask(std::uint8_t mask, std::uint8_t read_plane);
  void RestorePlaneState(PlaneState state);
  PlaneState RecordedPlaneState() const { return plane_state_; }

  void SetStartAddress(std::uint8_t high);
  void SetStartAddressConfirmed(std::uint8_t high);
  void PageFlip();
  void SetPalette(const Palette& palette);

  void ShowHiddenPage();
  void CopyVisibleToHidden();
  void CopyVisiblePlayAreaToHidden();
  void ClearBothPages();

  std::uint16_t VisiblePageOffset() const { return visible_page_offset_; }
  void SetVisiblePageOffset(std::uint16_t offset) { visible_page_offset_ = offset; }
  std::uint16_t HiddenPageOffset() const { return visible_page_offset_ ^ kPage1; }

 private:
  // Copies `words` words at `offset` of every plane from one page to the other.
  void CopyPages(std::uint16_t from_page, std::uint16_t to_page, std::uint16_t offset, std::uint16_t words);
  void ProgramPlanes(PlaneState state);

  Cpu& cpu_;
  std::uint16_t offscreen_;
  DisplayGeometry offscreen_geometry_;
  SegmentAccess tables_;  // the scanline table in the data segment
  std::uint16_t visible_page_offset_ = 0;
  PlaneState plane_state_;
};

}  // namespace sixtyfour
