/*
 * Draws strings in two ways: OpaqueText overwrites whole cells on the interleaved screen, and
 * LabelText sets just the glyph pixels in the linear off-screen copy, at any pixel position. Both
 * take the string's full length for the end they return, even when DrawnLength lets fewer
 * characters be drawn.
 */
#include "video/cga/cga_text.h"

#include <algorithm>

#include "video/text_string.h"

namespace sixtyfour {

namespace {

constexpr std::uint16_t kGlyphRows = 8;
constexpr std::uint16_t kCellBytes = 2;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint16_t kLineFeedBytes = 40;
constexpr std::uint8_t kColourOneBits = 0x55;  // 01b in every pixel

// The pixels of label colour code 0, 1 and 2: colour 3, 1 and 2.
std::uint8_t LabelPattern(std::uint8_t code) {
  switch (code) {
    case 0: return 0xFF;
    case 1: return 0x55;
    case 2: return 0xAA;
    default: return 0x00;  // codes beyond 2 draw their glyphs in colour 0
  }
}

}  // namespace

TextEnd CgaText::OpaqueText(std::uint16_t string, std::uint16_t offset, std::uint16_t colours, std::uint16_t rows) {
  const FarPtr text{data_, string};
  const std::uint16_t length = TextLength(cpu_, text);
  const std::uint16_t drawn = DrawnLength(length);
  // Bit 0 of the high byte turns the background to colour 3; bit 0 of the low byte makes the glyph
  // colour 0 when set and colour 1 when clear. So 0F0Bh gives colour 0 on colour 3, and 0F0Eh
  // colour 1 on colour 3.
  const bool background = (colours >> 8) & 1;
  const bool foreground = colours & 1;
  for (std::uint16_t k = 0; k < drawn; ++k) {
    const std::uint8_t character = cpu_.Read8(text + k);
    if (character == kLineFeed) {
      // 40 bytes are half a row, 160 pixels; no cell is drawn for the line feed.
      offset = static_cast<std::uint16_t>(offset + kLineFeedBytes);
      continue;
    }
    std::uint16_t row = offset;
    for (std::uint16_t r = 0; r < std::min(rows, kTextRows); ++r) {
      for (std::uint16_t half = 0; half < kCellBytes; ++half) {
        const std::uint8_t glyph = font_.GlyphByte(character, static_cast<std::uint16_t>(kCellBytes * r + half));
        std::uint8_t value = 0;
        if (background) value = static_cast<std::uint8_t>(value | ~glyph);
        if (!foreground) value = static_cast<std::uint8_t>(value | (glyph & kColourOneBits));
        cpu_.InSegment(CgaScreen::kVideoSegment).Write8(row + half, value);
      }
      row = CgaScreen::NextRow(row);
    }
    offset = static_cast<std::uint16_t>(offset + kCellBytes);
  }
  return TextEnd{static_cast<std::uint16_t>(string + length), offset};
}

std::uint16_t CgaText::LabelText(std::uint16_t string, std::uint16_t x, std::uint16_t y, std::uint8_t colour) {
  const FarPtr text{data_, string};
  const std::uint16_t length = TextLength(cpu_, text);
  const std::uint16_t drawn = DrawnLength(length);
  const CgaPixelAddress address = screen_.LinearAddressOf(x, y);
  const unsigned shift = 2u * address.pixel;
  const std::uint8_t pattern = LabelPattern(colour);
  for (std::uint16_t k = 0; k < drawn; ++k) {
    const std::uint8_t character = cpu_.Read8(text + k);
    for (std::uint16_t r = 0; r < kGlyphRows; ++r) {
      // The 16-bit glyph row sits in bits 23 to 8, leaving the low byte for pixels shifted out: x
      // = 7 gives a shift of 6, so three bytes are written.
      const std::uint32_t glyph_row = std::uint32_t{font_.GlyphByte(character, static_cast<std::uint16_t>(2 * r))} << 16 |
                                      std::uint32_t{font_.GlyphByte(character, static_cast<std::uint16_t>(2 * r + 1))} << 8;
      const std::uint32_t shifted = glyph_row >> shift;
      const auto row = static_cast<std::uint16_t>(address.offset + kCellBytes * k + r * CgaScreen::kBytesPerRow);
      for (std::uint16_t i = 0; i < 3; ++i) {
        const auto bits = static_cast<std::uint8_t>(shifted >> (16 - 8 * i));
        const FarPtr at = FarPtr{offscreen_, 0} + (row + i);
        // The glyph's bits are cleared first, so the XOR simply sets the pattern, and the pixels
        // around the glyph keep their content.
        cpu_.Write8(at, static_cast<std::uint8_t>((cpu_.Read8(at) & ~bits) ^ (bits & pattern)));
      }
    }
  }
  return static_cast<std::uint16_t>(string + length);
}

}  // namespace sixtyfour
