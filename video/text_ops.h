// The adapter forms of drawing text with the font: opaque text (every cell painted whole, at a
// byte-aligned place on the screen) and label text (only the glyphs' pixels, at any pixel, into
// the off-screen copy). Strings are NUL-terminated, at offsets of the driver data segment.
#pragma once

#include <cstdint>

namespace sixtyfour {

struct TextEnd {
  std::uint16_t string_end = 0;   // the string position of the terminating NUL
  std::uint16_t next_offset = 0;  // the byte offset just after the last cell
};

// The rows of a character cell.
inline constexpr std::uint16_t kTextRows = 8;

class TextOps {
 public:
  virtual ~TextOps() = default;

  // Opaque text: the k-th character's 8 x 8 cell is painted in colour f at the glyph's pixels
  // and b elsewhere, `colours` = b x 256 + f.
  // EGA: `offset` is row y x 40 + x / 8 within a page (below 2000h), cell k at offset + k, drawn
  // into both pages. CGA: `offset` is in the screen's interleaved layout, cell k 2 bytes on; only
  // bit 0 of each colour counts (glyph colour 1 when bit 0 of f is 0, else 0; other pixels colour
  // 3 when bit 0 of b is 1, else 0), and a byte 0Ah draws nothing and moves 40 bytes on.
  // Only the first `rows` rows of each cell are drawn (at most kTextRows: fewer where the cells
  // reach below the screen).
  virtual TextEnd OpaqueText(std::uint16_t string, std::uint16_t offset, std::uint16_t colours, std::uint16_t rows) = 0;

  // Label text: the k-th glyph's pixels with its top-left pixel at (x + 8k, y) of the off-screen
  // copy get the colour (EGA: index 0..15; CGA: code 0, 1 or 2 for colour 3, 1 or 2), all other
  // pixels keep theirs. Returns the string position of the terminating NUL.
  virtual std::uint16_t LabelText(std::uint16_t string, std::uint16_t x, std::uint16_t y, std::uint8_t colour) = 0;
};

}  // namespace sixtyfour
