#include "board/rotation_outline.h"

#include "board/line_stepper.h"

namespace sixtyfour {

namespace {

constexpr std::int16_t kWidth = 320;
constexpr std::int16_t kHeight = 200;

}  // namespace

void RotationOutline::Add(Point p) {
  // BUGFIX: corners projected from a tilt divisor far outside its range (written with service 22,
  // used unclamped for the first outline) lie beyond the screen; their pixels there would be
  // toggled wherever their address falls, so only the pixels on the screen are kept.
  if (p.x < 0 || p.x >= kWidth || p.y < 0 || p.y >= kHeight) return;
  if (count_ == pixels_.size()) return;
  pixels_[count_++] = OutlinePixel{p.x, p.y};
}

void RotationOutline::Trace(const Corners& corners) {
  count_ = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    LineStepper stepper;
    stepper.SetUp(corners[i], corners[(i + 1) % corners.size()]);
    do {
      Add(stepper.Current());
    } while (stepper.Step());
  }
}

}  // namespace sixtyfour
