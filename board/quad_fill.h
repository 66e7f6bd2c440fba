// The quad fill: a quadrilateral filled one pixel row at a time, boundary included, between a
// left chain P0 -> P3 -> P2 and a right chain P0 -> P1 -> P2 walked by two line steppers.
#pragma once

#include <array>
#include <cstdint>

#include "board/board_canvas.h"
#include "board/point.h"

namespace sixtyfour {

// P0 the topmost corner, P2 the bottommost.
using Quad = std::array<Point, 4>;

void QuadFill(const Quad& quad, BoardSelector selector, std::uint8_t pick_id, BoardCanvas& canvas);

}  // namespace sixtyfour
