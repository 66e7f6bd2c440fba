// How an adapter packs pixels into a byte, and the bytes a span of pixels covers with the masks of
// its two edge bytes: the numbers every span fill, column and sprite row of either adapter works with.
#pragma once

#include <bit>
#include <cstdint>

#include "platform/row_bytes.h"

namespace sixtyfour {

// EGA planes: 1 bit a pixel (8 a byte); CGA: 2 bits (4 a byte). The leftmost pixel sits in the
// most significant bits.
struct PixelPacking {
  int bits_per_pixel = 1;

  constexpr int PixelsPerByte() const { return 8 / bits_per_pixel; }
  // The byte of a row that holds pixel x, and x's place in it (0 leftmost).
  constexpr int ByteIndex(int x) const { return x >> std::countr_zero(static_cast<unsigned>(PixelsPerByte())); }
  constexpr int PixelInByte(int x) const { return x & (PixelsPerByte() - 1); }
  // The bits of one pixel of a byte; of that pixel and those right of it (a span's left edge);
  // of that pixel and those left of it (a span's right edge).
  constexpr std::uint8_t PixelBits(int pixel) const {
    return static_cast<std::uint8_t>(((1u << bits_per_pixel) - 1) << (8 - bits_per_pixel * (pixel + 1)));
  }
  constexpr std::uint8_t FromPixel(int pixel) const { return static_cast<std::uint8_t>(0xFF >> (bits_per_pixel * pixel)); }
  constexpr std::uint8_t ThroughPixel(int pixel) const {
    return static_cast<std::uint8_t>(0xFF << (bits_per_pixel * (PixelsPerByte() - 1 - pixel)));
  }
};

inline constexpr PixelPacking kOneBitPixels{1};
inline constexpr PixelPacking kTwoBitPixels{2};

// The bytes of a row that pixels left..right (left <= right) cover, counted from the byte of `left`.
constexpr RowSpan RowSpanOf(PixelPacking packing, int left, int right) {
  return RowSpan{.head = packing.FromPixel(packing.PixelInByte(left)),
                 .tail = packing.ThroughPixel(packing.PixelInByte(right)),
                 .last = packing.ByteIndex(right) - packing.ByteIndex(left)};
}

}  // namespace sixtyfour
