// Packing the 8 × 8 glyphs into the two font file layouts.
#include "assets/font_files.h"

namespace sixtyfour::assets {
namespace {

constexpr int kFirstCode = 0x20;
constexpr int kEgaLastCode = 0xBF;
constexpr int kEgaSlotBytes = 32;

// Each bit of `row` as two equal bits, the leftmost pixel highest.
std::uint16_t DoubleBits(std::uint8_t row) {
  std::uint16_t wide = 0;
  for (int bit = 0; bit < 8; ++bit) {
    if ((row >> bit) & 1) wide |= static_cast<std::uint16_t>(3U << (2 * bit));
  }
  return wide;
}

}  // namespace

std::vector<std::uint8_t> EgaFontFile(const Font8x8& font) {
  std::vector<std::uint8_t> file;
  for (int code = kFirstCode; code <= kEgaLastCode; ++code) {
    const Glyph& glyph = font[static_cast<std::uint8_t>(code)];
    file.insert(file.end(), glyph.begin(), glyph.end());
    file.insert(file.end(), kEgaSlotBytes - glyph.size(), 0);
  }
  return file;
}

std::vector<std::uint8_t> CgaFontFile(const Font8x8& font) {
  std::vector<std::uint8_t> file;
  for (int code = kFirstCode; code <= 0xFF; ++code) {
    for (const std::uint8_t row : font[static_cast<std::uint8_t>(code)]) {
      const std::uint16_t wide = DoubleBits(row);
      file.push_back(static_cast<std::uint8_t>(wide >> 8));
      file.push_back(static_cast<std::uint8_t>(wide));
    }
  }
  return file;
}

}  // namespace sixtyfour::assets
