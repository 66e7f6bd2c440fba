/*
 * Draws a string from the driver data segment in two ways: as opaque cells straight into every
 * page of display memory, or as label glyphs merged at any pixel into the planes of the off-screen
 * copy. Both measure the string once, draw only DrawnLength of it, and return string + length, so
 * the caller moves past the whole string even where the drawing was cut short. Glyph bytes all
 * come through GlyphByte, where a byte the font does not hold counts as 0.
 */
#include "text/text_drawing.h"

#include <algorithm>
#include <optional>

#include "platform/row_bytes.h"
#include "platform/segment_access.h"
#include "video/text_string.h"

namespace sixtyfour {

namespace {

constexpr std::uint8_t kLineFeed = 0x0A;

// A pixel value in every pixel of a byte.
std::uint8_t EveryPixel(PixelPacking packing, unsigned value) {
  // The value is masked first, so the multiplication cannot carry from one pixel into the next.
  // With two-bit pixels the mask is 3 and 0xFF / 3 is 0x55, so the value 2 gives 0xAA; LabelText
  // relies on the mask to drop the higher planes' bits.
  const unsigned pixel_bits = (1u << packing.bits_per_pixel) - 1;
  return static_cast<std::uint8_t>((value & pixel_bits) * (0xFFu / pixel_bits));
}

}  // namespace

std::uint8_t TextDrawing::GlyphByte(SegmentAccess& driver_data, std::uint8_t character, std::uint16_t index) {
  const std::optional<std::uint16_t> at = font_.GlyphByteOffset(character, index);
  return at ? driver_data.Read8(*at) : 0;
}

std::uint64_t TextDrawing::GlyphRow(SegmentAccess& driver_data, std::uint8_t character, int row) {
  std::uint64_t bytes = 0;
  for (int i = 0; i < CellBytes(); ++i) {
    // The first byte lands in bits 56 to 63: the bytes 12h and 34h give 0x1234000000000000, and a
    // right shift then moves pixels rightwards across byte borders.
    bytes |= std::uint64_t{GlyphByte(driver_data, character, static_cast<std::uint16_t>(CellBytes() * row + i))} << (56 - 8 * i);
  }
  return bytes;
}

TextEnd TextDrawing::OpaqueText(std::uint16_t string, std::uint16_t offset, std::uint16_t colours, std::uint16_t rows) {
  SegmentAccess driver_data(cpu_, data_), screen(cpu_, display_.segment);
  const std::uint16_t length = TextLength(driver_data, string);
  const std::uint16_t drawn = DrawnLength(length);
  const std::uint16_t cell_rows = std::min(rows, kTextRows);
  const OpaquePasses passes = layout_->PassesFor(colours);
  std::uint16_t next_offset = offset;
  // Each pass walks every cell row by row, a glyph byte read just before its cell byte is drawn
  // into every page (read first where the pass keeps what the byte holds).
  for (int p = 0; p < passes.count; ++p) {
    const OpaquePass& pass = passes.pass[p];
    layout_->SelectPlanes(pass);
    // Every pass starts again from the same offset and takes the same steps, so next_offset comes
    // out the same after each of them.
    std::uint16_t cell = offset;
    for (std::uint16_t k = 0; k < drawn; ++k) {
      const std::uint8_t character = driver_data.Read8(string + k);
      // The step is added to where the text stands, not to the start of its line. Where
      // line_feed_bytes is 0, a line feed is drawn like any other character.
      if (form_.line_feed_bytes != 0 && character == kLineFeed) {
        cell = static_cast<std::uint16_t>(cell + form_.line_feed_bytes);
        continue;
      }
      std::uint16_t row = cell;
      for (std::uint16_t r = 0; r < cell_rows; ++r) {
        for (int i = 0; i < CellBytes(); ++i) {
          const std::uint8_t glyph = GlyphByte(driver_data, character, static_cast<std::uint16_t>(CellBytes() * r + i));
          const std::uint8_t bits = pass.Byte(glyph, 0);
          for (int page = 0; page < display_.page_count; ++page) {
            const int at = display_.pages[page] + row + i;
            if (pass.keeps_cell) {
              screen.Update8(at, 0xFF, bits);
            } else {
              screen.Write8(at, bits);
            }
          }
        }
        row = display_.NextRow(row);
      }
      cell = static_cast<std::uint16_t>(cell + CellBytes());
    }
    next_offset = cell;
  }
  return TextEnd{static_cast<std::uint16_t>(string + length), next_offset};
}

std::uint16_t TextDrawing::LabelText(std::uint16_t string, std::uint16_t x, std::uint16_t y, std::uint8_t colour) {
  SegmentAccess driver_data(cpu_, data_), offscreen(cpu_, offscreen_.segment);
  const std::uint16_t length = TextLength(driver_data, string);
  const std::uint16_t drawn = DrawnLength(length);
  const TextPlace place = layout_->OffscreenPlace(x, y);
  // With two-bit pixels and place.pixel 3 the shift is 6 bits, which pushes the last three pixels
  // of a 16-bit glyph row into a third byte.
  const int shift = offscreen_.packing.bits_per_pixel * place.pixel;
  const std::uint8_t value = layout_->LabelColour(colour);
  // A shifted glyph row reaches one byte further than the glyph row; each of its bytes is read and
  // written.
  const int row_bytes = CellBytes() + 1;
  for (std::uint16_t k = 0; k < drawn; ++k) {
    const std::uint8_t character = driver_data.Read8(string + k);
    for (std::uint16_t r = 0; r < kTextRows; ++r) {
      const std::uint64_t shifted = GlyphRow(driver_data, character, r) >> shift;
      const auto row = static_cast<std::uint16_t>(place.offset + CellBytes() * k + offscreen_.RowOffset(r));
      // With one-bit pixels, plane p takes bit p of the value: 5 sets the glyph's pixels in planes
      // 0 and 2 and clears them in plane 1.
      for (int plane = 0; plane < offscreen_.planes; ++plane) {
        // The glyph's pixels cleared, then set to the plane's part of the pixel value.
        const std::uint8_t pattern = EveryPixel(offscreen_.packing, value >> (offscreen_.packing.bits_per_pixel * plane));
        offscreen.UpdateRow(plane * offscreen_.plane_bytes + row, RowUpdate::MergeEvery(shifted, pattern * 0x0101010101010101u), row_bytes);
      }
    }
  }
  return static_cast<std::uint16_t>(string + length);
}

}  // namespace sixtyfour
