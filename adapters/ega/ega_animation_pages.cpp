/*
 * Keeps the two display pages in step around a drag.
 */
#include "adapters/ega/ega_animation_pages.h"

namespace sixtyfour {

bool EgaAnimationPages::BeginDrag(std::uint8_t, std::uint8_t) {
  screen_.SetStartAddress(static_cast<std::uint8_t>(screen_.VisiblePageOffset() >> 8));
  screen_.CopyVisibleToHidden();
  return true;
}

void EgaAnimationPages::EndDrag() {
  // Copied first, so page 0 holds the final image whichever page was visible.
  screen_.ShowHiddenPlayArea();
  SettleOnPageZero();
}

void EgaAnimationPages::SettleOnPageZero() {
  screen_.SetVisiblePageOffset(0);
  screen_.SetStartAddressConfirmed(0);
}

}  // namespace sixtyfour
