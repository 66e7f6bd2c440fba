/*
 * Runs the turn with the visible page offset moved away from the displayed page, so EgaScreen's
 * visible and hidden pages are swapped against the display until SettleAfterTurn realigns them.
 */
#include "adapters/ega/ega_rotation.h"

namespace sixtyfour {

// No start address is written here.
void EgaRotation::BeginTurn() { screen_.SetVisiblePageOffset(screen_.VisiblePageOffset() ^ EgaScreen::kPage1); }

std::uint16_t EgaRotation::OutlineOffset(std::int16_t x, std::int16_t y) {
  const PixelAddress address = screen_.AddressOf(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
  return static_cast<std::uint16_t>(screen_.VisiblePageOffset() + address.offset);
}

void EgaRotation::ShowToggledOutline() {
  screen_.WaitRetrace();
  screen_.CopyVisiblePlayAreaToHidden();
}

void EgaRotation::SettleAfterTurn() {
  screen_.WaitRetrace();
  screen_.SetVisiblePageOffset(0);
  screen_.SetStartAddressConfirmed(0);
}

}  // namespace sixtyfour
