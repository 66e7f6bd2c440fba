// ByteRun1 (PackBits) compression of one row of bytes, as ILBM bodies use it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace sixtyfour::assets {

// Control byte n = 0..127 copies the next n + 1 bytes; n = -1..-127 repeats the next byte
// 1 - n times. Runs never reach past the row, so each row decodes by itself.
std::vector<std::uint8_t> PackByteRun1(std::span<const std::uint8_t> row);

}  // namespace sixtyfour::assets
