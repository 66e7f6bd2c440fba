// Where the screen model keeps its scanline tables in the driver data segment. Each has 240 word
// entries, so that a row index up to 239 can be looked up without a bound check.
#pragma once

#include <cstdint>

namespace sixtyfour::scanline {

inline constexpr std::uint16_t kScanlineTable = 0x0100;        // EGA: y x 40; CGA: interleaved rows
inline constexpr std::uint16_t kLinearScanlineTable = 0x02E0;  // CGA: y x 80, for the off-screen copy
inline constexpr std::uint16_t kScanlineEntries = 240;

}  // namespace sixtyfour::scanline
