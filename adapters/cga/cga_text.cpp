/*
 * Translates text positions and colour codes into the byte offsets and two-bit pixel patterns that
 * glyph drawing needs.
 */
#include "adapters/cga/cga_text.h"

namespace sixtyfour {

namespace {

constexpr std::uint8_t kColourOneBits = 0x55;  // 01b in every pixel

}  // namespace

TextPlace CgaText::OffscreenPlace(std::uint16_t x, std::uint16_t y) {
  const CgaPixelAddress address = screen_.LinearAddressOf(x, y);
  return TextPlace{address.offset, address.pixel};
}

// Label codes are not pixel values: code 0 gives colour 3, while 1 and 2 stay as they are.
std::uint8_t CgaText::LabelColour(std::uint8_t colour) const {
  switch (colour) {
    case 0: return 3;
    case 1: return 1;
    case 2: return 2;
    default: return 0;  // codes beyond 2 draw their glyphs in colour 0
  }
}

// Only the lowest bit of each byte counts, the high byte being the background. 0F0Bh has both bits
// set: glyph bits 00h on FFh, colour 0 on 3. 0F0Eh has an even low byte: 55h on FFh, colour 1 on
// 3.
OpaquePasses CgaText::PassesFor(std::uint16_t colours) const {
  const bool background = (colours >> 8) & 1;
  const bool foreground = colours & 1;
  OpaquePasses passes;
  passes.pass[passes.count++] = OpaquePass{.glyph_bits = foreground ? std::uint8_t{0} : kColourOneBits,
                                           .inverse_bits = background ? std::uint8_t{0xFF} : std::uint8_t{0}};
  return passes;
}

}  // namespace sixtyfour
