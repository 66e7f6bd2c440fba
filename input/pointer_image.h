// The driver's mouse pointer: a 16 x 16 hand pointing up and to the left, as a shape and a mask of
// one bit a pixel (the leftmost pixel of a row in bit 15). The shape lies inside the mask; mask
// pixels outside the shape are the outline. Each back-end stores its own form of these rows.
#pragma once

#include <array>
#include <cstdint>

namespace sixtyfour::pointer_image {

inline constexpr int kRows = 16;

inline constexpr std::array<std::uint16_t, kRows> kShape{
    0x0200, 0x0700, 0x0380, 0x01C0, 0x0660, 0x17B0, 0x1BC8, 0x6CFC,
    0x777C, 0x38FE, 0x1BDE, 0x07DF, 0x0FEF, 0x07FE, 0x03F8, 0x00C0};
inline constexpr std::array<std::uint16_t, kRows> kMask{
    0x0700, 0x0F80, 0x07C0, 0x03E0, 0x0FF0, 0x3FF8, 0x3FFC, 0xFFFE,
    0xFFFE, 0x7FFF, 0x3FFF, 0x0FFF, 0x1FFF, 0x0FFF, 0x07FC, 0x01E0};

// Drawing clears the mask's pixels and those of the shape, which lies inside it.
constexpr bool ShapeInsideMask() {
  for (int row = 0; row < kRows; ++row) {
    if (kShape[row] & ~kMask[row]) return false;
  }
  return true;
}
static_assert(ShapeInsideMask());

// The hot spot, where the pointer points, relative to the pointer position.
inline constexpr int kHotSpotX = 7;
inline constexpr int kHotSpotY = 0;

}  // namespace sixtyfour::pointer_image
