#include "board/pick_buffer.h"

#include <array>
#include <stdexcept>

#include "board/pick_ids.h"
#include "platform/row_bytes.h"
#include "platform/segment_access.h"

namespace sixtyfour {

namespace {

constexpr std::uint64_t kEachByte = 0x0101010101010101u;
constexpr std::uint64_t kTopBits = 0x80 * kEachByte;

// Of the ids of a row's first `pixels` bytes (pixel p in byte p, the first on top), which show: bit
// 7 - p set for pixel p. The ids are tested all at once as the bytes of one word.
std::uint8_t ShownPixels(std::uint64_t ids, int pixels, std::uint8_t threshold) {
  const std::uint64_t floors = ids & kTopBits;
  // An id without the floor bit is at most 7Fh; against a smaller threshold, (80h | threshold) - id
  // keeps its top bit exactly where id <= threshold, and no byte borrows from the next.
  const std::uint64_t at_most =
      threshold >= 0x7F ? kTopBits : ((threshold | 0x80u) * kEachByte - (ids & ~kTopBits)) & kTopBits;
  const std::uint64_t shown = ((floors | at_most) & FirstBytes(pixels)) >> 7;  // bit 0 of each byte
  return static_cast<std::uint8_t>(shown * 0x0102040810204080u >> 56);  // pixel p's bit to bit 63 - p, the top byte kept
}

// The first four pixels' bits of ShownPixels, shifted down (pixel 0 in bit 3), as two-bit pixels of a byte.
constexpr std::array<std::uint8_t, 16> kAsTwoBitPixels = [] {
  std::array<std::uint8_t, 16> table{};
  for (unsigned bits = 0; bits < 16; ++bits) {
    for (unsigned pixel = 0; pixel < 4; ++pixel) {
      if (bits & (8u >> pixel)) table[bits] = static_cast<std::uint8_t>(table[bits] | 0xC0u >> (2 * pixel));
    }
  }
  return table;
}();

// A mask byte of the pixels ShownPixels gives.
std::uint8_t MaskByte(std::uint8_t shown, PixelPacking packing) {
  return packing.bits_per_pixel == 1 ? shown : kAsTwoBitPixels[shown >> 4];
}

}  // namespace

void PickBuffer::WriteMask(std::int16_t left, std::int16_t top, int rows, FarPtr mask, int bytes, PixelPacking packing,
                           std::uint8_t threshold) {
  if (packing.bits_per_pixel != 1 && packing.bits_per_pixel != 2) throw std::invalid_argument("pick mask: neither one nor two bits a pixel");
  SegmentAccess pick(cpu_, segment_), out(cpu_, mask.segment);
  const int per_byte = packing.PixelsPerByte();
  for (int row = 0; row < rows; ++row) {
    const auto y = static_cast<std::int16_t>(top + row);
    for (int k = 0; k < bytes; ++k) {
      const std::uint64_t ids = pick.ReadRow(OffsetOf(static_cast<std::int16_t>(left + per_byte * k), y), per_byte);
      out.Write8(mask.offset + row * bytes + k, MaskByte(ShownPixels(ids, per_byte, threshold), packing));
    }
  }
}

void PickBuffer::Clear() { SegmentAccess(cpu_, segment_).FillWords(0, 0, kBytes / 2); }

std::uint8_t PickBuffer::Read(std::int16_t x, std::int16_t y) { return SegmentAccess(cpu_, segment_).Read8(OffsetOf(x, y)); }

}  // namespace sixtyfour
