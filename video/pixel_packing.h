// How an adapter packs pixels into a byte, and the bytes a span of pixels covers with the masks of
// its two edge bytes: the numbers every span fill, column and sprite row of either adapter works with.
#pragma once

#include <bit>
#include <cstdint>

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

// The bytes of pixels left..right (inclusive, left <= right) of one row, by their distance from the
// byte of `left`: edge(0, mask) for that byte, whole(1, count) for the bytes wholly inside (count may
// be 0), edge(n, mask) for the byte of `right`; one edge(0, both masks) when one byte holds the span.
template <typename Edge, typename Whole>
void ForSpanBytes(PixelPacking packing, int left, int right, Edge&& edge, Whole&& whole) {
  const int last = packing.ByteIndex(right) - packing.ByteIndex(left);
  const std::uint8_t left_mask = packing.FromPixel(packing.PixelInByte(left));
  const std::uint8_t right_mask = packing.ThroughPixel(packing.PixelInByte(right));
  if (last == 0) {
    edge(0, static_cast<std::uint8_t>(left_mask & right_mask));
    return;
  }
  edge(0, left_mask);
  whole(1, last - 1);
  edge(last, right_mask);
}

}  // namespace sixtyfour
