#include "video/sprite_rows.h"

#include <bit>

namespace sixtyfour {

// Each row runs as one piece of straight code, its bytes straight in the segment's plain bytes
// where the whole row lies in them, else access by access.

std::uint64_t ReadRow(Cpu& cpu, FarPtr at, int bytes) {
  if (bytes <= 0) return 0;
  const Nanoseconds cost = bytes * cost::kMemoryAccess;
  std::uint64_t row = 0;
  cpu.Straight(cost, [&](auto& access) {
    if (const std::uint8_t* plain = access.InSegment(at.segment).Plain(at.offset, bytes, cost)) {
      for (int k = 0; k < bytes; ++k) row |= std::uint64_t{plain[k]} << (56 - 8 * k);
      return;
    }
    for (int k = 0; k < bytes; ++k) row |= std::uint64_t{access.Read8(at + k)} << (56 - 8 * k);
  });
  return row;
}

namespace {

// Over the `bytes` bytes from `at`: byte k := (byte & ~mask_k) | bits_k, where `touched` says which
// bytes are read and written at all.
void UpdateRow(Cpu& cpu, FarPtr at, std::uint64_t keep_not, std::uint64_t bits, std::uint8_t touched, int bytes) {
  const Nanoseconds cost = std::popcount(touched) * 2 * cost::kMemoryAccess;
  cpu.Straight(cost, [&](auto& access) {
    if (std::uint8_t* plain = access.InSegment(at.segment).Plain(at.offset, bytes, cost)) {
      for (int k = 0; k < bytes; ++k) {
        if (touched & (1u << k)) plain[k] = static_cast<std::uint8_t>((plain[k] & ~ByteOf(keep_not, k)) | ByteOf(bits, k));
      }
      return;
    }
    for (int k = 0; k < bytes; ++k) {
      if (!(touched & (1u << k))) continue;
      const FarPtr byte = at + k;
      access.Write8(byte, static_cast<std::uint8_t>((access.Read8(byte) & ~ByteOf(keep_not, k)) | ByteOf(bits, k)));
    }
  });
}

}  // namespace

void MergeRow(Cpu& cpu, FarPtr at, std::uint64_t mask, std::uint64_t bits, int bytes) {
  std::uint8_t touched = 0;
  for (int k = 0; k < bytes; ++k) touched = static_cast<std::uint8_t>(touched | (ByteOf(mask, k) != 0) << k);
  UpdateRow(cpu, at, mask, bits & mask, touched, bytes);
}

void AndOrRow(Cpu& cpu, FarPtr at, std::uint64_t mask, std::uint64_t bits, int bytes) {
  std::uint8_t touched = 0;
  // A byte whose mask and bits are both 0: the AND and the OR leave it as it is.
  for (int k = 0; k < bytes; ++k) touched = static_cast<std::uint8_t>(touched | ((ByteOf(mask, k) | ByteOf(bits, k)) != 0) << k);
  UpdateRow(cpu, at, mask, bits, touched, bytes);
}

void WritePickIds(Cpu& cpu, FarPtr at, std::uint64_t mask, int pixels, PixelPacking packing, std::uint8_t id) {
  const std::uint64_t pixel_bits = (std::uint64_t{1} << packing.bits_per_pixel) - 1;
  const auto shows = [&](int n) { return ((mask >> (64 - packing.bits_per_pixel * (n + 1))) & pixel_bits) != 0; };
  int written = 0;
  for (int n = 0; n < pixels; ++n) written += shows(n);
  const Nanoseconds cost = written * cost::kMemoryAccess;
  cpu.Straight(cost, [&](auto& access) {
    if (std::uint8_t* plain = access.InSegment(at.segment).Plain(at.offset, pixels, cost)) {
      for (int n = 0; n < pixels; ++n) {
        if (shows(n)) plain[n] = id;
      }
      return;
    }
    for (int n = 0; n < pixels; ++n) {
      if (shows(n)) access.Write8(at + n, id);
    }
  });
}

}  // namespace sixtyfour
