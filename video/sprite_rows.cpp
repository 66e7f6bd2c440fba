#include "video/sprite_rows.h"

#include <bit>

namespace sixtyfour {

// Each row goes straight in plain bytes, its cost spent at once, where nothing can happen before
// it ends (Cpu::PlainBytes); else access by access.

std::uint64_t ReadRow(Cpu& cpu, FarPtr at, int bytes) {
  if (bytes <= 0) return 0;
  std::uint64_t row = 0;
  if (const std::uint8_t* plain = cpu.PlainBytes(at, bytes, bytes * cost::kMemoryAccess)) {
    for (int k = 0; k < bytes; ++k) row |= std::uint64_t{plain[k]} << (56 - 8 * k);
    return row;
  }
  for (int k = 0; k < bytes; ++k) row |= std::uint64_t{cpu.Read8(at + k)} << (56 - 8 * k);
  return row;
}

void MergeRow(Cpu& cpu, FarPtr at, std::uint64_t mask, std::uint64_t bits, int bytes) {
  for (int k = 0; k < bytes; ++k) {
    const std::uint8_t m = ByteOf(mask, k);
    if (m == 0) continue;
    const FarPtr byte = at + k;
    cpu.Write8(byte, static_cast<std::uint8_t>((cpu.Read8(byte) & ~m) | (ByteOf(bits, k) & m)));
  }
}

void AndOrRow(Cpu& cpu, FarPtr at, std::uint64_t mask, std::uint64_t bits, int bytes) {
  for (int k = 0; k < bytes; ++k) {
    const std::uint8_t m = ByteOf(mask, k);
    const std::uint8_t b = ByteOf(bits, k);
    if (m == 0 && b == 0) continue;  // the AND and the OR leave this byte as it is
    const FarPtr byte = at + k;
    cpu.Write8(byte, static_cast<std::uint8_t>((cpu.Read8(byte) & ~m) | b));
  }
}

void WritePickIds(Cpu& cpu, FarPtr at, std::uint64_t mask, int pixels, PixelPacking packing, std::uint8_t id) {
  if (pixels <= 0) return;
  // One bit a pixel, its leftmost (bit 63 - bits n for pixel n), set where any of the pixel's bits is.
  const int bits = packing.bits_per_pixel;
  std::uint64_t shown = mask;
  for (int bit = 1; bit < bits; ++bit) shown |= mask << bit;
  const std::uint64_t leftmost_bits = ~std::uint64_t{0} / ((std::uint64_t{1} << bits) - 1) << (bits - 1);
  const std::uint64_t first_pixels = bits * pixels >= 64 ? ~std::uint64_t{0} : ~(~std::uint64_t{0} >> (bits * pixels));
  shown &= leftmost_bits & first_pixels;
  // The pixels shown, left to right.
  const auto for_each_shown = [&](auto&& write) {
    for (std::uint64_t rest = shown; rest != 0;) {
      const int bit = std::countl_zero(rest);
      write(bit / bits);
      rest &= ~(std::uint64_t{1} << (63 - bit));
    }
  };
  if (std::uint8_t* plain = cpu.PlainBytes(at, pixels, std::popcount(shown) * cost::kMemoryAccess)) {
    for_each_shown([&](int n) { plain[n] = id; });
    return;
  }
  for_each_shown([&](int n) { cpu.Write8(at + n, id); });
}

}  // namespace sixtyfour
