/*
 * Fills rectangles and inverts byte blocks on whatever surface the adapter describes, on each page
 * it lists. Both methods clip to the surface first, then go plane by plane, selecting the plane
 * before they read or write its bytes. Fill works in pixels and keeps the neighbours in partly
 * covered bytes; the inversion works in whole bytes.
 */
#include "video/menu_ops.h"

#include <algorithm>

namespace sixtyfour {

namespace {

constexpr int kRows = 200;

}  // namespace

void MenuOps::Fill(int left, int top, int right, int bottom, std::uint8_t colour) {
  const MenuSurface surface = Surface();
  left = std::max(left, 0), top = std::max(top, 0);
  // Right and bottom are exclusive: with 40 bytes of 8 pixels a row, right is cut to 320 and the
  // last pixel filled is 319.
  right = std::min(right, surface.bytes_per_row * surface.packing.PixelsPerByte()), bottom = std::min(bottom, kRows);
  if (left >= right || top >= bottom) return;
  auto at = [&](int offset) { return FarPtr{surface.segment, 0} + offset; };
  for (int plane = 0; plane < surface.planes; ++plane) {
    SelectPlane(plane);
    const std::uint8_t pixels = ((colour >> plane) & 1) ? 0xFF : 0x00;
    auto edge = [&](int offset, std::uint8_t mask) {
      const std::uint8_t old = cpu_.Read8(at(offset));
      // For old A5h, mask 0Fh and pixels FFh this writes AFh: the left four pixels stay.
      cpu_.Write8(at(offset), static_cast<std::uint8_t>((old & ~mask) | (pixels & mask)));
    };
    for (int row = top; row < bottom; ++row) {
      for (int page = 0; page < surface.page_count; ++page) {
        const int base = surface.pages[page] + RowOffset(row) + surface.packing.ByteIndex(left);
        ForSpanBytes(
            surface.packing, left, right - 1, [&](int byte, std::uint8_t mask) { edge(base + byte, mask); },
            [&](int byte, int count) {
              if (count > 0) cpu_.StosB(at(base + byte), pixels, static_cast<std::uint16_t>(count));
            });
      }
    }
  }
}

void MenuOps::InvertBytes(int column, int row, int columns, int rows) {
  const MenuSurface surface = Surface();
  column = std::min(column, surface.bytes_per_row), row = std::min(row, kRows);
  // Column and row were capped first so that these upper limits cannot fall below 0. Of 5 columns
  // from column 38 in a 40-byte row, 2 remain.
  columns = std::clamp(columns, 0, surface.bytes_per_row - column), rows = std::clamp(rows, 0, kRows - row);
  for (int plane = 0; plane < surface.planes; ++plane) {
    SelectPlane(plane);
    for (int r = 0; r < rows; ++r) {
      for (int page = 0; page < surface.page_count; ++page) {
        const FarPtr base = FarPtr{surface.segment, 0} + (surface.pages[page] + RowOffset(row + r) + column);
        // Inverting the same block again restores it.
        for (int c = 0; c < columns; ++c) cpu_.Write8(base + c, static_cast<std::uint8_t>(~cpu_.Read8(base + c)));
      }
    }
  }
}

}  // namespace sixtyfour
