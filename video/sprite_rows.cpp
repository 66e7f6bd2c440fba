#include "video/sprite_rows.h"

namespace sixtyfour {

std::uint64_t ReadRow(Cpu& cpu, FarPtr at, int bytes) {
  std::uint64_t row = 0;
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
  const std::uint64_t pixel_bits = (std::uint64_t{1} << packing.bits_per_pixel) - 1;
  for (int n = 0; n < pixels; ++n) {
    if ((mask >> (64 - packing.bits_per_pixel * (n + 1))) & pixel_bits) cpu.Write8(at + n, id);
  }
}

}  // namespace sixtyfour
