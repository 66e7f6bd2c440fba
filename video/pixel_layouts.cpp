/*
 * Each reader visits the pixels row by row and fetches source bytes through the caller's callback;
 * only the offset and bit arithmetic differ.
 */
#include "video/pixel_layouts.h"

namespace sixtyfour {

PixelBytes ReadTwoBitPixels(const ByteSource& byte, int (*row_offset)(int y)) {
  PixelBytes out{};
  for (std::uint32_t y = 0; y < Frame::kHeight; ++y) {
    const auto row = static_cast<std::uint32_t>(row_offset(static_cast<int>(y)));
    for (std::uint32_t x = 0; x < Frame::kWidth; ++x) {
      // The leftmost pixel sits in the top bits: x = 5 takes byte row + 1 shifted right by 4.
      out[y * Frame::kWidth + x] = static_cast<std::uint8_t>(byte(row + x / 4) >> (6 - 2 * (x % 4)) & 3);
    }
  }
  return out;
}

PixelBytes ReadPlanar(const std::function<std::uint8_t(int plane, std::uint32_t offset)>& plane) {
  PixelBytes out{};
  for (std::uint32_t y = 0; y < Frame::kHeight; ++y) {
    for (std::uint32_t x = 0; x < Frame::kWidth; ++x) {
      std::uint32_t offset = y * 40 + x / 8;
      int bit = 7 - static_cast<int>(x % 8);
      std::uint8_t index = 0;
      // Plane p gives bit p, so a pixel set in planes 0 and 2 becomes 5.
      for (int p = 0; p < 4; ++p) index = static_cast<std::uint8_t>(index | ((plane(p, offset) >> bit) & 1) << p);
      out[y * Frame::kWidth + x] = index;
    }
  }
  return out;
}

PixelBytes ReadBytes(const ByteSource& byte) {
  PixelBytes out{};
  // Rows follow each other without gaps.
  for (std::uint32_t i = 0; i < out.size(); ++i) out[i] = byte(i);
  return out;
}

}  // namespace sixtyfour
