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
  // Moves to the next pixel; false, changing nothing, when the line is finished. Inline: the quad
  // fill takes a step for every pixel of a square's outline.
  bool Step();
  // The steps from here on that keep y as it is, taken at once: on an x-major line those before the
  // step that changes y (all that are left when none does); none on a y-major line. How many, and
  // the x of the first of them (Current() is the last).
  struct RowSteps {
    std::uint16_t count = 0;
    std::int16_t first_x = 0;
  };
  RowSteps StepAlongRow();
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

inline LineStepper::RowSteps LineStepper::StepAlongRow() {
  // A step keeps y while error_ + dy_ stays negative; with dy_ >= 0 the sums cannot wrap.
  if (!x_major_ || error_ >= 0 || dy_ < 0 || steps_left_ == 0) return {};
  const int keeping = dy_ == 0 ? steps_left_ : (-error_ - 1) / dy_;
  const auto count = static_cast<std::uint16_t>(keeping < steps_left_ ? keeping : steps_left_);
  if (count == 0) return {};
  const RowSteps steps{count, static_cast<std::int16_t>(at_.x + sx_)};
  steps_left_ = static_cast<std::uint16_t>(steps_left_ - count);
  at_.x = static_cast<std::int16_t>(at_.x + count * sx_);
  error_ = static_cast<std::int16_t>(error_ + count * dy_);
  return steps;
}

}  // namespace sixtyfour
