/*
 * Programs the EGA's registers and copies between its two pages, recording the visible page offset
 * and the plane state as it goes. AddressOf reads the scanline table, so BuildScanlineTables must
 * run first. Page copies and fills select the planes in turn and leave plane 3 selected. The
 * recorded offset decides which page counts as hidden; writing the start address alone does not
 * change it.
 */
#include "adapters/ega/ega_screen.h"

#include <array>

#include "platform/bios_data_area.h"
#include "platform/segment_access.h"
#include "video/scanline_tables.h"

namespace sixtyfour {

namespace {

// Sequencer (3C4h/3C5h) Map Mask Register, index 02h: the planes a CPU write reaches.
constexpr std::uint16_t kSequencerIndex = 0x3C4;
constexpr std::uint8_t kMapMask = 0x02;
// Graphics Controller (3CEh/3CFh) Read Map Select Register, index 04h: the plane a CPU read returns.
constexpr std::uint16_t kGraphicsIndex = 0x3CE;
constexpr std::uint8_t kReadMapSelect = 0x04;
// CRTC (3D4h/3D5h) Start Address High Register, index 0Ch.
constexpr std::uint16_t kCrtcIndex = 0x3D4;
constexpr std::uint16_t kCrtcData = 0x3D5;
constexpr std::uint8_t kStartAddressHigh = 0x0C;
// Attribute Controller (3C0h): address and data through one port; bit 5 of an address gives the
// palette back to the display.
constexpr std::uint16_t kAttributeController = 0x3C0;
constexpr std::uint8_t kPaletteAddressSource = 0x20;
// Input Status Register 1: bit 3 is the vertical retrace.
constexpr std::uint16_t kInputStatus = 0x3DA;
constexpr std::uint8_t kVerticalRetrace = 0x08;

}  // namespace

void EgaScreen::SetVideoMode() {
  Registers r;
  // Function 0 of the video BIOS, mode 0Dh: 320x200 in 16 colours. It shows page 0, so the
  // recorded offset is reset to match.
  r.ax = 0x000D;
  cpu_.Int86(0x10, r);
  visible_page_offset_ = 0;
}

void EgaScreen::BuildScanlineTables() {
  for (std::uint16_t y = 0; y < scanline::kScanlineEntries; ++y) {
    tables_.Write16(scanline::kScanlineTable + 2 * y, static_cast<std::uint16_t>(y * kBytesPerRow));
  }
}

PixelAddress EgaScreen::AddressOf(std::uint16_t x, std::uint16_t y) {
  // Only the low 8 bits of y index the table. For x 83 and y 10 the result is offset 400 + 10 =
  // 410, bit 3.
  const std::uint16_t row = tables_.Read16(scanline::kScanlineTable + 2 * (y & 0xFF));
  return PixelAddress{static_cast<std::uint16_t>(row + (x >> 3)), static_cast<std::uint8_t>(x & 7)};
}

void EgaScreen::WaitRetrace() {
  cpu_.In8Until(kInputStatus, kVerticalRetrace, kVerticalRetrace);
}

namespace {

// Each index write must come directly before its data write, as the data port reaches whichever
// register was indexed last.
std::array<PortWrite, 4> PlaneWrites(PlaneState state) {
  return {{{kSequencerIndex, kMapMask}, {kSequencerIndex + 1, state.map_mask}, {kGraphicsIndex, kReadMapSelect},
           {kGraphicsIndex + 1, state.read_plane}}};
}

// The map mask and read plane of one plane alone.
PlaneState OnePlane(std::uint8_t plane) {
  // Plane 2 gives map mask 4 and read plane 2; higher numbers wrap modulo 4.
  return PlaneState{static_cast<std::uint8_t>(1u << (plane & 3)), static_cast<std::uint8_t>(plane & 3)};
}

}  // namespace

void EgaScreen::ProgramPlanes(PlaneState state) {
  // Recorded before the ports are written: a tick arriving in between restores the new state. The
  // other way round it would put back the old planes, and foreground drawing would go on in the
  // wrong ones.
  plane_state_ = state;
  cpu_.OutWithInterruptsOff(PlaneWrites(state));
}

void EgaScreen::PlaneSelect(std::uint8_t plane) { ProgramPlanes(OnePlane(plane)); }

void EgaScreen::SetPlaneMask(std::uint8_t mask, std::uint8_t read_plane) {
  ProgramPlanes(PlaneState{static_cast<std::uint8_t>(mask & 0x0F), static_cast<std::uint8_t>(read_plane & 3)});
}

void EgaScreen::RestorePlaneState(PlaneState state) { ProgramPlanes(state); }

void EgaScreen::SetStartAddress(std::uint8_t high) {
  cpu_.Out8(kCrtcIndex, kStartAddressHigh);
  cpu_.Out8(kCrtcData, high);
}

void EgaScreen::SetStartAddressConfirmed(std::uint8_t high) {
  do {
    SetStartAddress(high);
    // The index is written again before the read, so that the value compared comes from the start
    // address register; the write repeats until it reads back.
    cpu_.Out8(kCrtcIndex, kStartAddressHigh);
  } while (cpu_.In8(kCrtcData) != high);
}

void EgaScreen::PageFlip() {
  visible_page_offset_ ^= kPage1;
  // Only the high byte is needed, since 2000h gives 20h and page 0 gives 0.
  SetStartAddress(static_cast<std::uint8_t>(visible_page_offset_ >> 8));
}

void EgaScreen::SetPalette(const Palette& palette) {
  // The status port lies 6 above the CRTC base, so base 3D4h gives 3DAh.
  const std::uint16_t status = static_cast<std::uint16_t>(SegmentAccess(cpu_, bda::kCrtcBase.segment).Read16(bda::kCrtcBase.offset) + 6);
  const bool were_on = cpu_.InterruptsEnabled();
  // An interrupt that touched the status or attribute port between an address and its data would
  // upset the flip-flop and send later bytes to the wrong place.
  cpu_.Cli();
  cpu_.In8(status);  // the attribute controller's flip-flop now expects an address
  for (std::uint8_t i = 0; i < 16; ++i) {
    cpu_.Out8(kAttributeController, i);
    cpu_.Out8(kAttributeController, palette[i]);
    cpu_.In8(status);
  }
  cpu_.Out8(kAttributeController, kPaletteAddressSource);
  // A caller that came in with interrupts off keeps them off.
  if (were_on) cpu_.Sti();
  cpu_.In8(status);
}

void EgaScreen::CopyPages(std::uint16_t from_page, std::uint16_t to_page, std::uint16_t offset, std::uint16_t words) {
  SegmentAccess window(cpu_, kVideoSegment);
  for (std::uint8_t plane = 0; plane < 4; ++plane) {
    // Sets both the map mask and the read plane, so the bytes read from one page go back into the
    // same plane of the other.
    PlaneSelect(plane);
    window.CopyWordsFrom(to_page + offset, window, from_page + offset, words);
  }
}

void EgaScreen::RestoreHiddenPlayArea() {
  const std::uint16_t hidden = HiddenPageOffset();
  SegmentAccess window(cpu_, kVideoSegment), offscreen(cpu_, offscreen_);
  for (std::uint8_t plane = 0; plane < 4; ++plane) {
    PlaneSelect(plane);
    // The off-screen copy holds the planes one after another, kPlaneBytes apart, while in the
    // window they share the same addresses.
    window.CopyWordsFrom(hidden + kPlayAreaOffset, offscreen, plane * kPlaneBytes + kPlayAreaOffset, kPlayAreaWords);
  }
}

void EgaScreen::ShowHiddenPlayArea() {
  CopyPages(HiddenPageOffset(), visible_page_offset_, kPlayAreaOffset, kPlayAreaWords);
}

void EgaScreen::ShowHiddenPage() { CopyPages(HiddenPageOffset(), visible_page_offset_, 0, kPlaneBytes / 2); }

void EgaScreen::CopyVisibleToHidden() { CopyPages(visible_page_offset_, HiddenPageOffset(), 0, kPlaneBytes / 2); }

void EgaScreen::CopyVisiblePlayAreaToHidden() {
  CopyPages(visible_page_offset_, HiddenPageOffset(), kPlayAreaOffset, kPlayAreaWords);
}

void EgaScreen::ClearStatusLine() {
  SegmentAccess window(cpu_, kVideoSegment);
  for (std::uint8_t plane = 0; plane < 4; ++plane) {
    PlaneSelect(plane);
    // Clears the rows above the play area on page 0 only, whichever page is visible.
    window.FillWords(0, 0, kPlayAreaOffset / 2);
  }
}

void EgaScreen::ClearBothPages() {
  SegmentAccess window(cpu_, kVideoSegment);
  for (std::uint8_t plane = 0; plane < 4; ++plane) {
    PlaneSelect(plane);
    window.FillWords(0, 0, kPlaneBytes / 2);
    window.FillWords(kPage1, 0, kPlaneBytes / 2);
  }
}

}  // namespace sixtyfour
