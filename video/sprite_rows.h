// The row operations every sprite drawing is made of, on either adapter: a row of image bytes read
// into the top of 64 bits, a masked merge of such a row into memory, and the pick ids written under
// the pixels a mask row sets. How many bits a pixel takes is the adapter's pixel packing.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "video/pixel_packing.h"

namespace sixtyfour {

// Byte k of a row held with its leftmost pixel in bit 63.
constexpr std::uint8_t ByteOf(std::uint64_t row, int k) { return static_cast<std::uint8_t>(row >> (56 - 8 * k)); }

// `bytes` bytes from `at` (at most 8), the first in the top byte.
std::uint64_t ReadRow(Cpu& cpu, FarPtr at, int bytes);
// Over the `bytes` bytes from `at`: the `mask` bits cleared and the `bits` under the mask set;
// a byte whose mask is 0 is neither read nor written.
void MergeRow(Cpu& cpu, FarPtr at, std::uint64_t mask, std::uint64_t bits, int bytes);
// Over the `bytes` bytes from `at`: the `mask` bits cleared, then all of `bits` set, under the mask
// or not; a byte whose mask and bits are both 0 is neither read nor written.
void AndOrRow(Cpu& cpu, FarPtr at, std::uint64_t mask, std::uint64_t bits, int bytes);
// `id` into the pick buffer at `at` + n for every pixel n (0 leftmost) of the first `pixels` of
// `mask` that has any of its bits set.
void WritePickIds(Cpu& cpu, FarPtr at, std::uint64_t mask, int pixels, PixelPacking packing, std::uint8_t id);

}  // namespace sixtyfour
