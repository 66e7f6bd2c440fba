#include "board/sine_table.h"

namespace sixtyfour {

FoldedAngle Fold(std::int32_t degrees) {
  // BUGFIX: the fold subtracts whole turns only; an angle below 0 (a turn angle far outside the
  // board's range) is brought up by whole turns as well, so the index stays inside the table.
  std::int32_t a = degrees % 360;
  if (a < 0) a += 360;
  if (a <= 90) return {static_cast<std::uint8_t>(a), true};
  if (a <= 180) return {static_cast<std::uint8_t>(180 - a), true};
  if (a <= 270) return {static_cast<std::uint8_t>(a - 180), false};
  return {static_cast<std::uint8_t>(360 - a), false};
}

}  // namespace sixtyfour
