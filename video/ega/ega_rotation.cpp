/*
 * Draws the turning outline by XOR on a page that is not on show, then copies the whole play area
 * to the displayed page after the retrace. From the start of the turn until it settles, the
 * recorded visible page offset names the working page, so "visible" and "hidden" swap meaning
 * here.
 */
#include "video/ega/ega_rotation.h"

namespace sixtyfour {

namespace {

constexpr std::uint8_t kOutlinePlane = 1;  // colour index c becomes c XOR 2

}  // namespace

// Only the recorded offset flips; the start address is left alone, so the display stays where it
// was.
void EgaRotation::BeginTurn() { screen_.SetVisiblePageOffset(screen_.VisiblePageOffset() ^ EgaScreen::kPage1); }

void EgaRotation::Toggle(std::span<const OutlinePixel> pixels) {
  const std::uint16_t page = screen_.VisiblePageOffset();
  screen_.PlaneSelect(kOutlinePlane);
  for (const OutlinePixel& pixel : pixels) {
    const PixelAddress address = screen_.AddressOf(static_cast<std::uint16_t>(pixel.x), static_cast<std::uint16_t>(pixel.y));
    const FarPtr at = FarPtr{EgaScreen::kVideoSegment, 0} + (page + address.offset);
    // Bit 2 gives mask 20h. A pixel listed twice is flipped back.
    cpu_.Write8(at, static_cast<std::uint8_t>(cpu_.Read8(at) ^ (0x80 >> address.bit)));
  }
}

void EgaRotation::CopyPlayAreaToOtherPage() {
  const std::uint16_t from = screen_.VisiblePageOffset();
  const std::uint16_t to = screen_.HiddenPageOffset();
  for (std::uint8_t plane = 0; plane < 4; ++plane) {
    screen_.PlaneSelect(plane);
    cpu_.MovsW(FarPtr{EgaScreen::kVideoSegment, 0} + (to + EgaScreen::kPlayAreaOffset),
               FarPtr{EgaScreen::kVideoSegment, 0} + (from + EgaScreen::kPlayAreaOffset),
               EgaScreen::kPlayAreaWords);
  }
}

void EgaRotation::ShowOutline(std::span<const OutlinePixel> pixels) {
  Toggle(pixels);
  screen_.WaitRetrace();
  CopyPlayAreaToOtherPage();
  // The same pixels XORed again take the outline off the working page, ready for the next one.
  Toggle(pixels);
}

void EgaRotation::SettleAfterTurn() {
  screen_.WaitRetrace();
  screen_.SetVisiblePageOffset(0);
  screen_.SetStartAddressConfirmed(0);
}

}  // namespace sixtyfour
