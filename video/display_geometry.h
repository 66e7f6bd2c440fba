// How a picture of the 320 x 200 screen lies in memory, on either adapter: display memory, or a
// buffer laid out the same way (the CGA's hidden page) or its own way (the off-screen copy). The
// one description every drawing operation takes its packing, planes, pages and rows from; the
// plane select is the screen's (Screen::SelectPlane).
#pragma once

#include <array>
#include <cstdint>

#include "video/pixel_packing.h"

namespace sixtyfour {

struct DisplayGeometry {
  PixelPacking packing;             // EGA one bit a pixel in each plane, CGA two bits
  int planes = 1;                   // EGA 4, one bit of the colour each; CGA 1
  std::uint16_t segment = 0;        // where the picture lies
  std::uint16_t bytes_per_row = 0;  // EGA 40, CGA 80
  // Where the odd rows begin when even and odd rows lie in two banks (the CGA's 2000h); 0: every
  // row follows the one above it.
  std::uint16_t odd_rows = 0;
  // How far apart the planes lie in a buffer (with one plane: the whole buffer); 0 in display
  // memory, where the card selects the plane the CPU reaches (Screen::SelectPlane).
  std::uint16_t plane_bytes = 0;
  std::array<std::uint16_t, 2> pages{};  // the offsets of the pages drawing that shows on every page draws on
  int page_count = 1;

  // The offset of row y's first byte on the first page.
  constexpr int RowOffset(int y) const { return odd_rows ? (y & 1) * odd_rows + (y / 2) * bytes_per_row : y * bytes_per_row; }
  // The offset of the row below the row at `offset`.
  constexpr std::uint16_t NextRow(std::uint16_t offset) const {
    if (!odd_rows) return static_cast<std::uint16_t>(offset + bytes_per_row);
    return static_cast<std::uint16_t>(offset < odd_rows ? offset + odd_rows : offset - (odd_rows - bytes_per_row));
  }
};

}  // namespace sixtyfour
