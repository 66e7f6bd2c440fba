#include "board/corner_projection.h"

#include <algorithm>
#include <cstdlib>

#include "board/sine_table.h"

namespace sixtyfour {

namespace {

// 160 + 170.67 cos a, truncated towards 160.
std::int16_t X(std::int32_t degrees) {
  const FoldedAngle f = Fold(degrees + 90);
  const std::int16_t p = static_cast<std::int16_t>(kSineTable[f.index] / 96);
  return static_cast<std::int16_t>(f.positive ? 160 + p : 160 - p);
}

// 120 + (1024 / D) sin a below the centre line, 80 - that above it.
std::int16_t Y(std::int32_t degrees, std::uint16_t tilt_divisor) {
  const FoldedAngle f = Fold(degrees);
  const std::int16_t q = static_cast<std::int16_t>(kSineTable[f.index] / tilt_divisor / 16);
  return static_cast<std::int16_t>(f.positive ? 120 + q : 80 - q);
}

}  // namespace

Corners FlatCorners(std::int16_t top_y, std::int16_t bottom_y) {
  return Corners{Point{64, top_y}, Point{256, top_y}, Point{256, bottom_y}, Point{64, bottom_y}};
}

Corners ProjectCorners(std::int16_t turn_angle, std::uint16_t tilt_divisor) {
  // BUGFIX: a tilt divisor of 0 would divide by zero; it projects as 1, the steepest board.
  const std::uint16_t d = std::max<std::uint16_t>(tilt_divisor, 1);
  const std::int32_t theta = turn_angle;
  const std::int16_t pull_in = static_cast<std::int16_t>(20 - std::abs(theta) / 4);
  auto corner = [&](std::int32_t at, std::int16_t shift) {
    return Point{static_cast<std::int16_t>(X(at + theta) + shift), static_cast<std::int16_t>(Y(at + theta, d) + 16)};
  };
  return Corners{corner(225, pull_in), corner(315, static_cast<std::int16_t>(-pull_in)), corner(45, 0), corner(135, 0)};
}

}  // namespace sixtyfour
