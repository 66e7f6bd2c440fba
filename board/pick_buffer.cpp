#include "board/pick_buffer.h"

#include <array>
#include <bit>
#include <cstring>

namespace sixtyfour {

namespace {

constexpr std::uint64_t kEachByte = 0x0101010101010101u;
constexpr std::uint64_t kTopBits = 0x80 * kEachByte;

// Of the eight ids from `ids` on (pixels 0..7), which show: bit 7 - p set for pixel p. The ids are
// tested all at once as the bytes of one word.
std::uint8_t ShownPixels(const std::uint8_t* ids, std::uint8_t threshold) {
  static_assert(std::endian::native == std::endian::little, "pixel p is byte p of the word");
  std::uint64_t word;
  std::memcpy(&word, ids, sizeof word);
  const std::uint64_t floors = word & kTopBits;
  // An id without the floor bit is at most 7Fh; against a smaller threshold, (80h | threshold) - id
  // keeps its top bit exactly where id <= threshold, and no byte borrows from the next.
  const std::uint64_t at_most =
      threshold >= 0x7F ? kTopBits : ((threshold | 0x80u) * kEachByte - (word & ~kTopBits)) & kTopBits;
  const std::uint64_t shown = (floors | at_most) >> 7;  // bit 0 of byte p
  return static_cast<std::uint8_t>(shown * 0x8040201008040201u >> 56);  // byte p's bit 0 to bit 63 - p, the top byte kept
}

// Four pixels' bits of ShownPixels (pixel 0 in bit 3) as two-bit pixels of a byte.
constexpr std::array<std::uint8_t, 16> kAsTwoBitPixels = [] {
  std::array<std::uint8_t, 16> table{};
  for (unsigned bits = 0; bits < 16; ++bits) {
    for (unsigned pixel = 0; pixel < 4; ++pixel) {
      if (bits & (8u >> pixel)) table[bits] = static_cast<std::uint8_t>(table[bits] | 0xC0u >> (2 * pixel));
    }
  }
  return table;
}();

}  // namespace

void PickBuffer::WriteMask(std::int16_t left, std::int16_t top, int rows, FarPtr mask, int bytes, PixelPacking packing,
                           std::uint8_t threshold) {
  if (rows <= 0 || bytes <= 0) return;
  const int per_byte = packing.PixelsPerByte();
  const int pixels = per_byte * bytes;
  const Nanoseconds row_cost = (pixels + bytes) * cost::kMemoryAccess;
  // Mask bytes whose pixels are eight ids, as one or two bytes of ShownPixels.
  const int group_bytes = per_byte == 8 ? 1 : per_byte == 4 ? 2 : 0;
  // One piece of straight code; a row whose ids and mask bytes all lie in plain bytes goes
  // straight in them, any other access by access.
  // Mask byte k of a row from its pixels' ids, id(n) giving the id of the row's pixel n.
  const auto mask_byte = [&](int k, auto&& id) {
    std::uint8_t bits = 0;
    for (int pixel = 0; pixel < per_byte; ++pixel) {
      if (Shows(id(per_byte * k + pixel), threshold)) bits = static_cast<std::uint8_t>(bits | packing.PixelBits(pixel));
    }
    return bits;
  };
  cpu_.Straight(rows * row_cost, [&](auto& access) {
    auto ids = access.InSegment(segment_);
    auto out = access.InSegment(mask.segment);
    for (int row = 0; row < rows; ++row) {
      const auto y = static_cast<std::int16_t>(top + row);
      const FarPtr row_mask = mask + row * bytes;
      const std::uint8_t* plain_ids = ids.Plain(OffsetOf(left, y), pixels, 0);
      if (std::uint8_t* plain_mask = plain_ids ? out.Plain(row_mask.offset, bytes, row_cost) : nullptr) {
        int k = 0;
        for (; group_bytes > 0 && k + group_bytes <= bytes; k += group_bytes) {
          const std::uint8_t shown = ShownPixels(plain_ids + per_byte * k, threshold);
          if (group_bytes == 1) {
            plain_mask[k] = shown;
          } else {
            plain_mask[k] = kAsTwoBitPixels[shown >> 4];
            plain_mask[k + 1] = kAsTwoBitPixels[shown & 0x0F];
          }
        }
        for (; k < bytes; ++k) plain_mask[k] = mask_byte(k, [&](int n) { return plain_ids[n]; });
        continue;
      }
      for (int k = 0; k < bytes; ++k) {
        const std::uint8_t bits = mask_byte(k, [&](int n) { return access.Read8(Address(static_cast<std::int16_t>(left + n), y)); });
        access.Write8(row_mask + k, bits);
      }
    }
  });
}

void PickBuffer::Clear() { cpu_.StosW(FarPtr{segment_, 0}, 0, kBytes / 2); }

// A span or a column goes straight in plain bytes when nothing can happen before it ends.
void PickBuffer::WriteSpan(std::int16_t y, std::int16_t left, std::int16_t right, std::uint8_t id) {
  const auto pixels = static_cast<std::uint16_t>(right - left + 1);
  const FarPtr at = Address(left, y);
  if (std::uint8_t* plain = cpu_.PlainBytes(at, pixels, pixels * cost::kStringElement)) {
    FillPlainBytes(plain, static_cast<std::uint16_t>(id * 0x0101), pixels);
    return;
  }
  cpu_.StosB(at, id, pixels);
}

std::uint8_t PickBuffer::Read(std::int16_t x, std::int16_t y) { return cpu_.Read8(FarPtr{segment_, OffsetOf(x, y)}); }

void PickBuffer::WriteColumn(std::int16_t x, std::int16_t top, std::int16_t rows, std::uint8_t id) {
  if (rows <= 0) return;
  if (std::uint8_t* plain = cpu_.PlainBytes(Address(x, top), (rows - 1) * kWidth + 1, rows * cost::kMemoryAccess)) {
    for (int row = 0; row < rows; ++row) plain[row * kWidth] = id;
    return;
  }
  for (std::int16_t row = 0; row < rows; ++row) cpu_.Write8(Address(x, static_cast<std::int16_t>(top + row)), id);
}

}  // namespace sixtyfour
