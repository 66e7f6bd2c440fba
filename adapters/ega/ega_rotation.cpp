#include "adapters/ega/ega_rotation.h"

namespace sixtyfour {

namespace {

constexpr std::uint8_t kOutlinePlane = 1;  // colour index c becomes c XOR 2

}  // namespace

void EgaRotation::BeginTurn() { screen_.SetVisiblePageOffset(screen_.VisiblePageOffset() ^ EgaScreen::kPage1); }

FarPtr EgaRotation::OutlineByte(std::int16_t x, std::int16_t y) {
  const PixelAddress address = screen_.AddressOf(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
  return FarPtr{EgaScreen::kVideoSegment, 0} + (screen_.VisiblePageOffset() + address.offset);
}

void EgaRotation::SelectOutlinePlane() { screen_.PlaneSelect(kOutlinePlane); }

void EgaRotation::ShowOutline(std::span<const OutlinePixel> pixels) {
  ToggleOutline(pixels);
  screen_.WaitRetrace();
  screen_.CopyVisiblePlayAreaToHidden();
  ToggleOutline(pixels);
}

void EgaRotation::SettleAfterTurn() {
  screen_.WaitRetrace();
  screen_.SetVisiblePageOffset(0);
  screen_.SetStartAddressConfirmed(0);
}

}  // namespace sixtyfour
