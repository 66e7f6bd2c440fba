// The line stepper: walks the pixels of a line from its start point to its end point, both
// included, one pixel a step along the major axis (Bresenham).
#pragma once

#include <cstdint>

#include "board/point.h"

namespace sixtyfour {

class LineStepper {
 public:
  // Sets the stepper on the line from `from` to `to`; the current point is `from`.
  void SetUp(Point from, Point to);
  // Moves to the next pixel; false, changing nothing, when the line is finished.
  bool Step();
  Point Current() const { return at_; }

 private:
  Point at_;
  std::uint16_t steps_left_ = 0;
  std::int16_t sx_ = 1, sy_ = 1;
  std::int16_t dx_ = 0, dy_ = 0;
  bool x_major_ = true;
  std::int16_t error_ = 0;
};

}  // namespace sixtyfour
