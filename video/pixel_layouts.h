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
// Two bits a pixel, 80-byte rows, even rows from 0 and odd rows from 2000h.
PixelBytes ReadInterleaved(const ByteSource& byte);
// Two bits a pixel, 80-byte rows one after the other.
PixelBytes ReadLinear(const ByteSource& byte);
// The pick buffer: one byte a pixel.
PixelBytes ReadBytes(const ByteSource& byte);

}  // namespace sixtyfour
