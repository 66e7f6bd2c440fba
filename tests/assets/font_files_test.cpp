// The two font file layouts, checked against a font whose every row is different.
#include "assets/font_files.h"

#include <gtest/gtest.h>

namespace sixtyfour::assets {
namespace {

// The cast keeps the sum modulo 256: code 65, row 2 gives 325 + 58 = 383, stored as 127. As 5 is
// odd, one row differs in all 256 codes, and the eight rows of one glyph differ too, so a shifted
// code or row shows up.
Font8x8 PatternFont() {
  Font8x8 font;
  for (int c = 0; c < 256; ++c) {
    for (int r = 0; r < 8; ++r) font.glyphs[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(c * 5 + r * 29);
  }
  return font;
}

TEST(FontFilesTest, EgaSlotsHoldRowsThenZeros) {
  const Font8x8 font = PatternFont();
  const std::vector<std::uint8_t> file = EgaFontFile(font);
  // Codes 0x20 to 0xBF are 160 slots of 32 bytes, which makes 5120.
  ASSERT_EQ(file.size(), 5120U);
  for (int c = 0x20; c <= 0xBF; ++c) {
    const std::size_t slot = static_cast<std::size_t>(c - 0x20) * 32;
    for (std::size_t r = 0; r < 8; ++r) EXPECT_EQ(file[slot + r], font[static_cast<std::uint8_t>(c)][r]) << c;
    for (std::size_t b = 8; b < 32; ++b) EXPECT_EQ(file[slot + b], 0) << c;
  }
}

TEST(FontFilesTest, CgaGlyphPixelsAreThreeAndOthersZero) {
  const Font8x8 font = PatternFont();
  const std::vector<std::uint8_t> file = CgaFontFile(font);
  // Codes 0x20 to 0xFF are 224 glyphs of 16 bytes, two per row.
  ASSERT_EQ(file.size(), 3584U);
  for (int c = 0x20; c <= 0xFF; ++c) {
    for (int r = 0; r < 8; ++r) {
      const std::size_t at = static_cast<std::size_t>(c - 0x20) * 16 + static_cast<std::size_t>(r) * 2;
      // The high byte holds the left four pixels, so row byte 0x80 must become 0xC000.
      const unsigned packed = (file[at] << 8) | file[at + 1];
      for (int x = 0; x < 8; ++x) {
        const bool set = (font[static_cast<std::uint8_t>(c)][static_cast<std::size_t>(r)] & (0x80 >> x)) != 0;
        EXPECT_EQ((packed >> (14 - 2 * x)) & 3U, set ? 3U : 0U) << "code " << c << " row " << r << " x " << x;
      }
    }
  }
}

}  // namespace
}  // namespace sixtyfour::assets
