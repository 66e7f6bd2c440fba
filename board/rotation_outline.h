// The outline of the board turn: the lines corner 0 -> 1, 1 -> 2, 2 -> 3 and 3 -> 0, each walked
// with the line stepper from its first point to its last, both included. A corner ends one line
// and starts the next, so it is listed twice and, toggled twice, shows unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "board/point.h"
#include "board/rotation_ops.h"

namespace sixtyfour {

class RotationOutline {
 public:
  // A line steps one pixel along its major axis at a time, so it has at most 320 pixels on the
  // screen.
  static constexpr std::size_t kMostPixels = 4 * 320;

  // The pixels of the four lines of `corners` that lie on the screen, in drawing order.
  void Trace(const Corners& corners);
  std::span<const OutlinePixel> Pixels() const { return {pixels_.data(), count_}; }

 private:
  void Add(Point p);

  std::array<OutlinePixel, kMostPixels> pixels_{};
  std::size_t count_ = 0;
};

}  // namespace sixtyfour
