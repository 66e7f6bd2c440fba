// The line stepper: walks the pixels of a line from its start point to its end point, both
// included, one pixel a step along the major axis (Bresenham).
#pragma once

#include <cstdint>
#include <cstdlib>

#include "board/point.h"

namespace sixtyfour {

class LineStepper {
 public:
  // Sets the stepper on the line from `from` to `to`; the current point is `from`.
  void SetUp(Point from, Point to);
  // Moves to the next pixel; false, changing nothing, when the line is finished. Both inline: the
  // quad fill takes a step for every pixel of a square's outline and keeps its steppers in registers.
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

inline void LineStepper::SetUp(Point from, Point to) {
  at_ = from;
  dx_ = static_cast<std::int16_t>(std::abs(to.x - from.x));
  dy_ = static_cast<std::int16_t>(std::abs(to.y - from.y));
  sx_ = to.x < from.x ? -1 : 1;
  sy_ = to.y < from.y ? -1 : 1;
  x_major_ = dx_ >= dy_;
  if (x_major_) {
    steps_left_ = static_cast<std::uint16_t>(dx_);
    error_ = static_cast<std::int16_t>(-(dx_ / 2));
  } else {
    steps_left_ = static_cast<std::uint16_t>(dy_);
    error_ = static_cast<std::int16_t>(dy_ / 2);
  }
}

inline bool LineStepper::Step() {
  if (steps_left_ == 0) return false;
  --steps_left_;
  if (x_major_) {
    at_.x = static_cast<std::int16_t>(at_.x + sx_);
    error_ = static_cast<std::int16_t>(error_ + dy_);
    if (error_ >= 0) {
      error_ = static_cast<std::int16_t>(error_ - dx_);
      at_.y = static_cast<std::int16_t>(at_.y + sy_);
    }
  } else {
    at_.y = static_cast<std::int16_t>(at_.y + sy_);
    error_ = static_cast<std::int16_t>(error_ - dx_);
    if (error_ < 0) {
      error_ = static_cast<std::int16_t>(error_ + dy_);
      at_.x = static_cast<std::int16_t>(at_.x + sx_);
    }
  }
  return true;
}

}  // namespace sixtyfour
