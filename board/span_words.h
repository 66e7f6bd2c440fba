// A span's bytes of one row in host memory, eight bytes at a time: the bytes ForSpanBytes gives
// (the two edge bytes through their masks, the bytes between whole) merged as 64-bit words through
// a mask of the span's bits, so that a span a plane costs a few word operations whatever its length.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "video/pixel_packing.h"

namespace sixtyfour {

// Byte k of a row is bits 8k..8k+7 of a word read from the row's first byte.
static_assert(std::endian::native == std::endian::little, "span words need a little-endian host");

class SpanWords {
 public:
  static constexpr int kWordBytes = 8;

  // The fill of pixels left..right (left <= right) of one row.
  constexpr SpanWords(PixelPacking packing, int left, int right)
      : last_(packing.ByteIndex(right) - packing.ByteIndex(left)) {
    const std::uint64_t left_outside = static_cast<std::uint8_t>(~packing.FromPixel(packing.PixelInByte(left)));
    const std::uint64_t right_outside = static_cast<std::uint8_t>(~packing.ThroughPixel(packing.PixelInByte(right)));
    if (last_ < kWordBytes) {
      const std::uint64_t bytes = last_ == kWordBytes - 1 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * (last_ + 1))) - 1;
      head_ = bytes & ~left_outside & ~(right_outside << (8 * last_));
    } else {
      head_ = ~left_outside;
      tail_ = ~(right_outside << (8 * (kWordBytes - 1)));
    }
  }

  // How many bytes from `left`'s byte on Fill reads and writes: the span's, and when it is shorter
  // than a word the bytes after it up to a word, which it writes back as they were.
  constexpr int Extent() const { return last_ < kWordBytes ? kWordBytes : last_ + 1; }

  // The span's pixels of the row whose `left` byte is at `row` := the pixels of `colours`, a word
  // of bytes of them; every other bit as it was.
  void Fill(std::uint8_t* row, std::uint64_t colours) const {
    Merge(row, head_, colours);
    if (last_ < kWordBytes) return;
    for (int byte = kWordBytes; byte < last_ - (kWordBytes - 1); byte += kWordBytes) std::memcpy(row + byte, &colours, kWordBytes);
    Merge(row + last_ - (kWordBytes - 1), tail_, colours);
  }

 private:
  static void Merge(std::uint8_t* at, std::uint64_t mask, std::uint64_t colours) {
    std::uint64_t word;
    std::memcpy(&word, at, kWordBytes);
    word = (word & ~mask) | (colours & mask);
    std::memcpy(at, &word, kWordBytes);
  }

  int last_;               // the byte of `right`, counted from the byte of `left`
  std::uint64_t head_;     // the bits of the word from `left`'s byte on
  std::uint64_t tail_ = 0; // the bits of the word ending in `right`'s byte, when the span is longer than a word
};

}  // namespace sixtyfour
