// A point of the board geometry: signed 16-bit screen coordinates.
#pragma once

#include <array>
#include <cstdint>

namespace sixtyfour {

struct Point {
  std::int16_t x = 0;
  std::int16_t y = 0;
  constexpr bool operator==(const Point&) const = default;
};

// Corner 0 is the outer corner of square 11, 1 of square 18, 2 of square 88 and 3 of square 81.
using Corners = std::array<Point, 4>;

}  // namespace sixtyfour
