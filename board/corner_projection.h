// The board corners: fixed in the flat view, on an ellipse around (160, 116) turned by the turn
// angle and flattened by the tilt divisor in the perspective view. Integer arithmetic and the
// sine table only.
#pragma once

#include <cstdint>

#include "board/point.h"

namespace sixtyfour {

// Corners (64, top), (256, top), (256, bottom), (64, bottom).
Corners FlatCorners(std::int16_t top_y, std::int16_t bottom_y);

// The corner projection for turn angle `turn_angle` (degrees) and tilt divisor `tilt_divisor`.
// The board's geometry holds for turn angles -20..19 and tilt divisors 22..45.
Corners ProjectCorners(std::int16_t turn_angle, std::uint16_t tilt_divisor);

}  // namespace sixtyfour
