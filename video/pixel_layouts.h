// Reads a picture held in one of the adapters' memory layouts into one colour index per pixel,
// for captures and checks (no virtual time is spent).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/program.h"

namespace sixtyfour {

using ByteSource = std::function<std::uint8_t(std::uint32_t offset)>;

// Four planes of 40-byte rows; plane k's byte at `offset` comes from plane(k, offset).
PixelBytes ReadPlanar(const std::function<std::uint8_t(int plane, std::uint32_t offset)>& plane);
// Two bits a pixel, row y's first byte at row_offset(y).
PixelBytes ReadTwoBitPixels(const ByteSource& byte, int (*row_offset)(int y));
// The pick buffer: one byte a pixel.
PixelBytes ReadBytes(const ByteSource& byte);

}  // namespace sixtyfour
