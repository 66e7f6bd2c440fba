/*
 * Puts the stepper at a line's start with the state that Step and StepAlongRow then consume.
 */
#include "board/line_stepper.h"

#include <cstdlib>

namespace sixtyfour {

void LineStepper::SetUp(Point from, Point to) {
  at_ = from;
  dx_ = static_cast<std::int16_t>(std::abs(to.x - from.x));
  dy_ = static_cast<std::int16_t>(std::abs(to.y - from.y));
  sx_ = to.x < from.x ? -1 : 1;
  sy_ = to.y < from.y ? -1 : 1;
  x_major_ = dx_ >= dy_;
  if (x_major_) {
    steps_left_ = static_cast<std::uint16_t>(dx_);
    // Half the major length centres the y moves: dx 8, dy 3 starts at -4, so y first changes on
    // step two.
    error_ = static_cast<std::int16_t>(-(dx_ / 2));
  } else {
    steps_left_ = static_cast<std::uint16_t>(dy_);
    error_ = static_cast<std::int16_t>(dy_ / 2);
  }
}

}  // namespace sixtyfour
