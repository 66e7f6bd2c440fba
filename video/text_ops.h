// Drawing text with the font: opaque text (every cell painted whole, at a byte-aligned place on the
// screen) and label text (only the glyphs' pixels, at any pixel, into the off-screen copy), and
// what the adapter's text layout adds to the screen's geometry. Strings are NUL-terminated, at
// offsets of the driver data segment. The drawing itself is written once (text/); the back ends
// give the layout.
#pragma once

#include <array>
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

  // Opaque text: the k-th character's 8 x 8 cell, at `offset` in the screen's layout and each
  // further cell a cell's bytes on, is painted in colour f at the glyph's pixels and b elsewhere,
  // `colours` = b x 256 + f. Only the first `rows` rows of each cell are drawn (at most kTextRows:
  // fewer where the cells reach below the screen).
  virtual TextEnd OpaqueText(std::uint16_t string, std::uint16_t offset, std::uint16_t colours, std::uint16_t rows) = 0;

  // Label text: the k-th glyph's pixels with its top-left pixel at (x + 8k, y) of the off-screen
  // copy get the colour, all other pixels keep theirs. Returns the string position of the
  // terminating NUL.
  virtual std::uint16_t LabelText(std::uint16_t string, std::uint16_t x, std::uint16_t y, std::uint8_t colour) = 0;
};

// How the font file lays out its glyphs: one slot of a fixed size per character from 20h up.
struct FontShape {
  std::uint16_t slot_bytes = 0;      // bytes from one character's glyph to the next
  std::uint8_t last_character = 0;   // the highest character the font holds
};

// The byte that holds a pixel, and the pixel's place in it (0 leftmost).
struct TextPlace {
  std::uint16_t offset = 0;
  int pixel = 0;
};

// One pass over the rows of opaque text's cells: each cell byte becomes the pass's bits of the
// glyph row byte and of its inverse, ORed into what the byte held when the pass keeps it.
struct OpaquePass {
  std::uint8_t plane_mask = 0;  // the planes the pass writes, and the plane it reads
  std::uint8_t read_plane = 0;
  bool keeps_cell = false;
  std::uint8_t glyph_bits = 0;
  std::uint8_t inverse_bits = 0;

  constexpr std::uint8_t Byte(std::uint8_t glyph, std::uint8_t cell) const {
    return static_cast<std::uint8_t>((keeps_cell ? cell : 0) | (glyph & glyph_bits) | (~glyph & inverse_bits));
  }
};

// At most: clear all planes, the background's planes, one pass for each of four foreground planes.
struct OpaquePasses {
  std::array<OpaquePass, 6> pass{};
  int count = 0;
};

// The adapter's own numbers for text: its font, and what a line feed does.
struct TextForm {
  FontShape font;
  // A byte 0Ah of opaque text draws nothing and moves this many bytes on; 0: it is a character.
  std::uint16_t line_feed_bytes = 0;
};

// The adapter's own form of text, and the steps of it where the adapters differ; its rows, pages
// and planes are the screen's geometry.
class TextLayout {
 public:
  virtual ~TextLayout() = default;

  virtual TextForm Form() const = 0;
  // The off-screen copy's byte of pixel (x, y): a read of the scanline table.
  virtual TextPlace OffscreenPlace(std::uint16_t x, std::uint16_t y) = 0;
  // The pixel value label text sets for `colour`: EGA the colour index itself (its four planes'
  // bits); CGA colour 3, 1 and 2 for codes 0, 1 and 2 and colour 0 for any other.
  virtual std::uint8_t LabelColour(std::uint8_t colour) const = 0;
  // The passes that paint cells in `colours` (b x 256 + f), at least one. EGA: every plane
  // cleared, the glyph inverted into b's planes, the glyph ORed into each of f's planes. CGA: one
  // pass in which only bit 0 of each colour counts: glyph pixels colour 1 when bit 0 of f is 0,
  // else 0; other pixels colour 3 when bit 0 of b is 1, else 0.
  virtual OpaquePasses PassesFor(std::uint16_t colours) const = 0;
  // Before a pass: its planes selected (nothing to select with one plane).
  virtual void SelectPlanes(const OpaquePass& pass) = 0;
};

}  // namespace sixtyfour
