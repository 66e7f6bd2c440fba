/*
 * Draws strings from the data segment in two ways. Opaque text replaces whole byte-aligned cells
 * in both display pages, using the plane mask to reach several planes at once. Label text starts
 * at any pixel and changes only the glyphs' own pixels in the off-screen copy, whose planes lie in
 * ordinary memory and need no plane select. Both return where the string ends, so that a caller
 * can go on from there.
 */
#include "video/ega/ega_text.h"

#include <algorithm>

#include "video/text_string.h"

namespace sixtyfour {

namespace {

constexpr std::uint8_t kPlanes = 4;
constexpr std::uint8_t kAllPlanes = 0x0F;
constexpr std::uint16_t kGlyphRows = 8;
constexpr std::uint16_t kPages[] = {0, EgaScreen::kPage1};

}  // namespace

TextEnd EgaText::OpaqueText(std::uint16_t string, std::uint16_t offset, std::uint16_t colours, std::uint16_t rows) {
  const FarPtr text{data_, string};
  const std::uint16_t length = TextLength(cpu_, text);
  const std::uint16_t drawn = DrawnLength(length);
  const auto foreground = static_cast<std::uint8_t>(colours & kAllPlanes);
  const auto background = static_cast<std::uint8_t>((colours >> 8) & kAllPlanes);
  // Calls `write(cell, row, at)` for every row of every cell in both pages.
  auto each_row = [&](auto write) {
    for (std::uint16_t k = 0; k < drawn; ++k) {
      const std::uint8_t character = cpu_.Read8(text + k);
      // A smaller `rows` draws just the top rows of each glyph; a larger one is cut to kTextRows.
      for (std::uint16_t r = 0; r < std::min(rows, kTextRows); ++r) {
        const std::uint8_t glyph = font_.GlyphByte(character, r);
        for (std::uint16_t page : kPages) {
          write(glyph, FarPtr{EgaScreen::kVideoSegment, 0} + (page + offset + k + r * EgaScreen::kBytesPerRow));
        }
      }
    }
  };
  // The cells are cleared in every plane, the background's planes get the glyph inverted, and
  // the foreground's planes get the glyph ORed in.
  screen_.SetPlaneMask(kAllPlanes, 0);
  each_row([&](std::uint8_t, FarPtr at) { cpu_.Write8(at, 0); });
  // With background 0 no plane is enabled, so the next pass changes nothing and the cells stay
  // cleared.
  screen_.SetPlaneMask(background, 0);
  each_row([&](std::uint8_t glyph, FarPtr at) { cpu_.Write8(at, static_cast<std::uint8_t>(~glyph)); });
  for (std::uint8_t plane = 0; plane < kPlanes; ++plane) {
    if (!(foreground & (1u << plane))) continue;
    // A read returns one plane's byte, so the OR must go plane by plane, with the read plane
    // matching the written one. For colours 0107h, plane 0 is in both colours and ends as FFh,
    // planes 1 and 2 hold the glyph, and plane 3 stays 0.
    screen_.SetPlaneMask(static_cast<std::uint8_t>(1u << plane), plane);
    each_row([&](std::uint8_t glyph, FarPtr at) { cpu_.Write8(at, cpu_.Read8(at) | glyph); });
  }
  // The string moves on by its full length, the screen offset only by the cells drawn.
  return TextEnd{static_cast<std::uint16_t>(string + length), static_cast<std::uint16_t>(offset + drawn)};
}

std::uint16_t EgaText::LabelText(std::uint16_t string, std::uint16_t x, std::uint16_t y, std::uint8_t colour) {
  const FarPtr text{data_, string};
  const std::uint16_t length = TextLength(cpu_, text);
  const std::uint16_t drawn = DrawnLength(length);
  const PixelAddress address = screen_.AddressOf(x, y);
  for (std::uint16_t k = 0; k < drawn; ++k) {
    const std::uint8_t character = cpu_.Read8(text + k);
    for (std::uint16_t r = 0; r < kGlyphRows; ++r) {
      // The glyph row is spread over two neighbouring bytes: FFh at bit 3 becomes 1FE0h, so 1Fh
      // and E0h. At bit 0 the second half is 0 and leaves its byte as it was.
      const auto shifted = static_cast<std::uint16_t>((font_.GlyphByte(character, r) << 8) >> address.bit);
      const std::uint8_t halves[] = {static_cast<std::uint8_t>(shifted >> 8), static_cast<std::uint8_t>(shifted)};
      const auto row = static_cast<std::uint16_t>(address.offset + k + r * EgaScreen::kBytesPerRow);
      for (std::uint8_t plane = 0; plane < kPlanes; ++plane) {
        const bool set = colour & (1u << plane);
        for (std::uint16_t half = 0; half < 2; ++half) {
          const FarPtr at = FarPtr{offscreen_, 0} + (plane * EgaScreen::kPlaneBytes + row + half);
          // The glyph's pixels are cleared in every plane, also those the colour lacks, or the old
          // colour's bits would mix with the new one.
          const auto cleared = static_cast<std::uint8_t>(cpu_.Read8(at) & ~halves[half]);
          cpu_.Write8(at, set ? static_cast<std::uint8_t>(cleared | halves[half]) : cleared);
        }
      }
    }
  }
  return static_cast<std::uint16_t>(string + length);
}

}  // namespace sixtyfour
