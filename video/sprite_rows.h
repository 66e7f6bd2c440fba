// What sprite drawing knows of pixels on either adapter: where a sprite's rows start, and which
// bytes of a pick buffer row lie under the pixels a mask row sets. How many bits a pixel takes is
// the adapter's pixel packing; the rows themselves are read and merged by the segment's row
// operations (platform/segment_access.h), held as platform/row_bytes.h holds them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/row_bytes.h"
#include "video/pixel_packing.h"

namespace sixtyfour {

// Where each of the first `rows` rows (at most kMostRows) from `top` on starts, next(row) giving the
// row below: worked out once for all of a sprite's plane passes.
template <std::size_t kMostRows, typename Row, typename Next>
std::array<Row, kMostRows> RowStarts(Row top, int rows, Next&& next) {
  std::array<Row, kMostRows> starts{};
  for (int row = 0; row < std::min(rows, static_cast<int>(kMostRows)); ++row, top = next(top)) starts[row] = top;
  return starts;
}

// Of the first `pixels` pixels of a row of `mask` (one or two bits a pixel, the leftmost pixel in
// the top bits), those with any of their bits set, as the bytes of a pick buffer row under them
// (SegmentAccess::StoreUnder): bit 63 - n for pixel n (0 leftmost).
constexpr std::uint64_t ShownPixels(std::uint64_t mask, int pixels, PixelPacking packing) {
  if (pixels <= 0) return 0;
  std::uint64_t shown = mask;
  if (packing.bits_per_pixel == 2) {
    // Pixel n's two bits ORed into bit 2 (31 - n), then every even bit k moved to bit k / 2.
    std::uint64_t pairs = (mask | mask >> 1) & 0x5555555555555555u;
    pairs = (pairs | pairs >> 1) & 0x3333333333333333u;
    pairs = (pairs | pairs >> 2) & 0x0F0F0F0F0F0F0F0Fu;
    pairs = (pairs | pairs >> 4) & 0x00FF00FF00FF00FFu;
    pairs = (pairs | pairs >> 8) & 0x0000FFFF0000FFFFu;
    pairs = (pairs | pairs >> 16) & 0x00000000FFFFFFFFu;
    shown = pairs << 32;
  }
  return pixels >= 64 ? shown : shown & ~(~std::uint64_t{0} >> pixels);
}

}  // namespace sixtyfour
