#include "text/text_drawing.h"

#include <algorithm>

#include "video/sprite_rows.h"
#include "video/text_string.h"

namespace sixtyfour {

namespace {

constexpr std::uint8_t kLineFeed = 0x0A;

// A pixel value in every pixel of a byte.
std::uint8_t EveryPixel(PixelPacking packing, unsigned value) {
  const unsigned pixel_bits = (1u << packing.bits_per_pixel) - 1;
  return static_cast<std::uint8_t>((value & pixel_bits) * (0xFFu / pixel_bits));
}

}  // namespace

std::uint64_t TextDrawing::GlyphRow(std::uint8_t character, int row) {
  std::uint64_t bytes = 0;
  for (int i = 0; i < CellBytes(); ++i) {
    bytes |= std::uint64_t{font_.GlyphByte(character, static_cast<std::uint16_t>(CellBytes() * row + i))} << (56 - 8 * i);
  }
  return bytes;
}

TextEnd TextDrawing::OpaqueText(std::uint16_t string, std::uint16_t offset, std::uint16_t colours, std::uint16_t rows) {
  const FarPtr text{data_, string};
  const std::uint16_t length = TextLength(cpu_, text);
  const std::uint16_t drawn = DrawnLength(length);
  const std::uint16_t cell_rows = std::min(rows, kTextRows);
  const OpaquePasses passes = layout_->PassesFor(colours);
  std::uint16_t next_offset = offset;
  // At most, for each pass: its plane select, and for each character its read, and for each of
  // its cell bytes the glyph byte read and every page's byte read and written.
  const Nanoseconds character_bound =
      (1 + cell_rows * CellBytes() * (1 + 2 * form_.page_count)) * Nanoseconds{cost::kMemoryAccess};
  const Nanoseconds bound = passes.count * (form_.plane_select_cost + drawn * character_bound);
  // Each pass walks every cell row by row, a glyph byte read just before its cell byte is drawn
  // into every page. One straight step where nothing is due before the text ends (the plane
  // selects go through the CPU in between).
  cpu_.Straight(bound, [&](auto& access) {
    for (int p = 0; p < passes.count; ++p) {
      const OpaquePass& pass = passes.pass[p];
      layout_->SelectPlanes(pass);
      // Looked up after the select: where the pass's planes are the display's plain bytes (one
      // plane read and written), its cell bytes are stored straight into them.
      auto screen = access.InSegment(form_.screen_segment);
      const Nanoseconds byte_cost = (pass.keeps_cell ? 2 : 1) * cost::kMemoryAccess;
      std::uint16_t cell = offset;
      for (std::uint16_t k = 0; k < drawn; ++k) {
        const std::uint8_t character = access.Read8(text + k);
        if (form_.line_feed_bytes != 0 && character == kLineFeed) {
          cell = static_cast<std::uint16_t>(cell + form_.line_feed_bytes);
          continue;
        }
        std::uint16_t row = cell;
        for (std::uint16_t r = 0; r < cell_rows; ++r) {
          for (int i = 0; i < CellBytes(); ++i) {
            const std::uint8_t glyph = font_.GlyphByte(access, character, static_cast<std::uint16_t>(CellBytes() * r + i));
            for (int page = 0; page < form_.page_count; ++page) {
              const int offset_in_screen = static_cast<std::uint16_t>(form_.pages[page] + row + i);
              if (std::uint8_t* plain = screen.Plain(offset_in_screen, 1, byte_cost)) {
                *plain = pass.Byte(glyph, *plain);
                continue;
              }
              const FarPtr at = FarPtr{form_.screen_segment, 0} + offset_in_screen;
              access.Write8(at, pass.Byte(glyph, pass.keeps_cell ? access.Read8(at) : 0));
            }
          }
          row = layout_->NextCellRow(row);
        }
        cell = static_cast<std::uint16_t>(cell + CellBytes());
      }
      next_offset = cell;
    }
  });
  return TextEnd{static_cast<std::uint16_t>(string + length), next_offset};
}

std::uint16_t TextDrawing::LabelText(std::uint16_t string, std::uint16_t x, std::uint16_t y, std::uint8_t colour) {
  const FarPtr text{data_, string};
  const std::uint16_t length = TextLength(cpu_, text);
  const std::uint16_t drawn = DrawnLength(length);
  const TextPlace place = layout_->OffscreenPlace(x, y);
  const int shift = form_.packing.bits_per_pixel * place.pixel;
  const std::uint8_t value = layout_->LabelColour(colour);
  // A shifted glyph row reaches one byte further than the glyph row.
  const int row_bytes = CellBytes() + 1;
  for (std::uint16_t k = 0; k < drawn; ++k) {
    const std::uint8_t character = cpu_.Read8(text + k);
    for (std::uint16_t r = 0; r < kTextRows; ++r) {
      const std::uint64_t shifted = GlyphRow(character, r) >> shift;
      const auto row = static_cast<std::uint16_t>(place.offset + CellBytes() * k + r * form_.offscreen_row_bytes);
      for (int plane = 0; plane < form_.offscreen_planes; ++plane) {
        // The glyph's pixels cleared, then set to the plane's part of the pixel value.
        const std::uint8_t pattern = EveryPixel(form_.packing, value >> (form_.packing.bits_per_pixel * plane));
        for (int i = 0; i < row_bytes; ++i) {
          const std::uint8_t bits = ByteOf(shifted, i);
          cpu_.Update8(form_.offscreen + (plane * form_.plane_bytes + row + i), static_cast<std::uint8_t>(~bits),
                       static_cast<std::uint8_t>(bits & pattern));
        }
      }
    }
  }
  return static_cast<std::uint16_t>(string + length);
}

}  // namespace sixtyfour
