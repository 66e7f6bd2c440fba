#include "video/cga/cga_rotation.h"

namespace sixtyfour {

void CgaRotation::Toggle(std::span<const OutlinePixel> pixels) {
  for (const OutlinePixel& pixel : pixels) {
    const CgaPixelAddress address =
        screen_.InterleavedAddressOf(static_cast<std::uint16_t>(pixel.x), static_cast<std::uint16_t>(pixel.y));
    const FarPtr at{CgaScreen::kVideoSegment, address.offset};
    cpu_.Write8(at, static_cast<std::uint8_t>(cpu_.Read8(at) ^ (0xC0 >> (2 * address.pixel))));
  }
}

void CgaRotation::ShowOutline(std::span<const OutlinePixel> pixels) {
  Toggle(pixels);
  // Each iteration is an interrupt point, so a tick falls between two of them as it falls due.
  for (std::uint16_t i = 0; i < kDelayIterations; ++i) cpu_.Spend(kIterationCost);
}

}  // namespace sixtyfour
