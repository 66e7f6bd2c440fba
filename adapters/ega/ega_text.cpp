#include "adapters/ega/ega_text.h"

namespace sixtyfour {

namespace {

constexpr int kPlanes = EgaScreen::kGeometry.planes;
constexpr std::uint8_t kAllPlanes = 0x0F;

}  // namespace

TextPlace EgaText::OffscreenPlace(std::uint16_t x, std::uint16_t y) {
  const PixelAddress address = screen_.AddressOf(x, y);
  return TextPlace{address.offset, address.bit};
}

OpaquePasses EgaText::PassesFor(std::uint16_t colours) const {
  const auto foreground = static_cast<std::uint8_t>(colours & kAllPlanes);
  const auto background = static_cast<std::uint8_t>((colours >> 8) & kAllPlanes);
  // The cells are cleared in every plane, the background's planes get the glyph inverted, and
  // the foreground's planes get the glyph ORed in.
  OpaquePasses passes;
  passes.pass[passes.count++] = OpaquePass{.plane_mask = kAllPlanes};
  passes.pass[passes.count++] = OpaquePass{.plane_mask = background, .inverse_bits = 0xFF};
  for (int plane = 0; plane < kPlanes; ++plane) {
    if (!(foreground & (1u << plane))) continue;
    passes.pass[passes.count++] = OpaquePass{.plane_mask = static_cast<std::uint8_t>(1u << plane),
                                             .read_plane = static_cast<std::uint8_t>(plane),
                                             .keeps_cell = true,
                                             .glyph_bits = 0xFF};
  }
  return passes;
}

}  // namespace sixtyfour
