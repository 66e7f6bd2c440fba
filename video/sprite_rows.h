// The row operations every sprite drawing is made of, on either adapter: a row of image bytes read
// into the top of 64 bits, a masked merge of such a row into memory, and the pick ids written under
// the pixels a mask row sets. How many bits a pixel takes is the adapter's pixel packing.
//
// Each takes the access it runs through: the CPU (operation by operation, a row going straight in
// plain bytes with its cost spent at once where nothing can happen before it ends) or the access
// of straight code (Cpu::Straight), whose plain bytes cost only the lookup.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/clock.h"
#include "platform/far_ptr.h"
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

// Byte k of a row held with its leftmost pixel in bit 63.
constexpr std::uint8_t ByteOf(std::uint64_t row, int k) { return static_cast<std::uint8_t>(row >> (56 - 8 * k)); }

// `bytes` bytes from `at` (at most 8), the first in the top byte.
template <typename Access>
std::uint64_t ReadRow(Access& access, FarPtr at, int bytes) {
  bytes = std::min(bytes, 8);
  if (bytes <= 0) return 0;
  std::uint64_t row = 0;
  if (const std::uint8_t* plain = access.PlainBytes(at, bytes, bytes * cost::kMemoryAccess)) {
    for (int k = 0; k < bytes; ++k) row |= std::uint64_t{plain[k]} << (56 - 8 * k);
    return row;
  }
  for (int k = 0; k < bytes; ++k) row |= std::uint64_t{access.Read8(at + k)} << (56 - 8 * k);
  return row;
}

// The bits set in `bits`, without a library call where the build targets no popcount instruction.
constexpr int SetBits(std::uint64_t bits) {
  bits -= bits >> 1 & 0x5555555555555555u;
  bits = (bits & 0x3333333333333333u) + (bits >> 2 & 0x3333333333333333u);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>(bits * 0x0101010101010101u >> 56);
}

// How many of the first `bytes` bytes (1..8) of a row are not 0.
constexpr int NonZeroBytes(std::uint64_t row, int bytes) {
  std::uint64_t any = row | row >> 4;
  any |= any >> 2;
  any |= any >> 1;  // bit 0 of each byte: the byte is not 0
  const std::uint64_t counted = any & 0x0101010101010101u & ~std::uint64_t{0} << (64 - 8 * bytes);
  return static_cast<int>(counted * 0x0101010101010101u >> 56);  // the bytes' sum, in the top byte
}

// The two row updates. Byte k becomes Apply(k, byte); a byte whose byte of Touched() is 0 is left
// as it is, neither read nor written (in plain bytes it may go through Apply: it comes out the same).
// The `mask` bits cleared and the `bits` under the mask set.
// ApplyWord does it to eight bytes at once, held as a row is (the first byte on top).
struct MergeUpdate {
  std::uint64_t mask = 0, bits = 0;
  std::uint8_t Apply(int k, std::uint8_t byte) const {
    const std::uint8_t m = ByteOf(mask, k);
    return static_cast<std::uint8_t>((byte & ~m) | (ByteOf(bits, k) & m));
  }
  std::uint64_t ApplyWord(std::uint64_t word) const { return (word & ~mask) | (bits & mask); }
  std::uint64_t Touched() const { return mask; }
};
// The `mask` bits cleared, then all of `bits` set, under the mask or not.
struct AndOrUpdate {
  std::uint64_t mask = 0, bits = 0;
  std::uint8_t Apply(int k, std::uint8_t byte) const {
    return static_cast<std::uint8_t>((byte & ~ByteOf(mask, k)) | ByteOf(bits, k));
  }
  std::uint64_t ApplyWord(std::uint64_t word) const { return (word & ~mask) | bits; }
  std::uint64_t Touched() const { return mask | bits; }
};

// What an update of the first `bytes` (1..8) bytes of a row costs: a read and a write a touched byte.
template <typename Update>
Nanoseconds UpdateCost(const Update& update, int bytes) {
  return 2 * NonZeroBytes(update.Touched(), bytes) * cost::kMemoryAccess;
}
// The update over `bytes` (1..8) plain bytes.
template <typename Update>
void UpdatePlainRow(std::uint8_t* plain, const Update& update, int bytes) {
  for (int k = 0; k < bytes; ++k) plain[k] = update.Apply(k, plain[k]);
}
// Eight plain bytes as a row holds them (the first in the top byte), and back.
inline std::uint64_t LoadRowWord(const std::uint8_t* plain) {
  std::uint64_t word;
  std::memcpy(&word, plain, sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}
inline void StoreRowWord(std::uint8_t* plain, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  std::memcpy(plain, &word, sizeof word);
}
// The update over eight plain bytes of which the row is the first: the bytes past the row, whose
// mask and bits are 0, are stored back as they were.
template <typename Update>
void UpdatePlainWord(std::uint8_t* plain, const Update& update) {
  StoreRowWord(plain, update.ApplyWord(LoadRowWord(plain)));
}

// The update over the `bytes` bytes (at most 8) from `at`.
template <typename Access, typename Update>
void UpdateRow(Access& access, FarPtr at, const Update& update, int bytes) {
  bytes = std::min(bytes, 8);
  if (bytes <= 0) return;
  if (std::uint8_t* plain = access.PlainBytes(at, bytes, UpdateCost(update, bytes))) {
    UpdatePlainRow(plain, update, bytes);
    return;
  }
  const std::uint64_t touched = update.Touched();
  for (int k = 0; k < bytes; ++k) {
    if (ByteOf(touched, k) == 0) continue;
    const FarPtr byte = at + k;
    access.Write8(byte, update.Apply(k, access.Read8(byte)));
  }
}

template <typename Access>
void MergeRow(Access& access, FarPtr at, std::uint64_t mask, std::uint64_t bits, int bytes) {
  UpdateRow(access, at, MergeUpdate{mask, bits}, bytes);
}
template <typename Access>
void AndOrRow(Access& access, FarPtr at, std::uint64_t mask, std::uint64_t bits, int bytes) {
  UpdateRow(access, at, AndOrUpdate{mask, bits}, bytes);
}

// Pick ids: of the first `pixels` pixels of `mask`, those with any of their bits set, as one bit
// a pixel: bit 63 - bits * n for pixel n (0 leftmost).
constexpr std::uint64_t ShownPixels(std::uint64_t mask, int pixels, PixelPacking packing) {
  if (pixels <= 0) return 0;
  const int bits = packing.bits_per_pixel;
  std::uint64_t shown = mask;
  for (int bit = 1; bit < bits; ++bit) shown |= mask << bit;
  const std::uint64_t leftmost_bits = ~std::uint64_t{0} / ((std::uint64_t{1} << bits) - 1) << (bits - 1);
  const std::uint64_t first_pixels = bits * pixels >= 64 ? ~std::uint64_t{0} : ~(~std::uint64_t{0} >> (bits * pixels));
  return shown & leftmost_bits & first_pixels;
}
// write(n) for each shown pixel n, left to right.
template <typename Write>
void ForEachShownPixel(std::uint64_t shown, PixelPacking packing, Write&& write) {
  for (std::uint64_t rest = shown; rest != 0;) {
    const int bit = std::countl_zero(rest);
    write(bit / packing.bits_per_pixel);
    rest &= ~(std::uint64_t{1} << (63 - bit));
  }
}
// What writing the pick ids under `shown` costs.
inline Nanoseconds PickIdsCost(std::uint64_t shown) { return SetBits(shown) * cost::kMemoryAccess; }

// `id` into the pick buffer at `at` + n for every pixel n (0 leftmost) of the first `pixels` of
// `mask` that has any of its bits set.
template <typename Access>
void WritePickIds(Access& access, FarPtr at, std::uint64_t mask, int pixels, PixelPacking packing, std::uint8_t id) {
  const std::uint64_t shown = ShownPixels(mask, pixels, packing);
  if (shown == 0) return;
  if (std::uint8_t* plain = access.PlainBytes(at, pixels, PickIdsCost(shown))) {
    ForEachShownPixel(shown, packing, [&](int n) { plain[n] = id; });
    return;
  }
  ForEachShownPixel(shown, packing, [&](int n) { access.Write8(at + n, id); });
}

}  // namespace sixtyfour
