// The edge sampler: walks the pixels of a line from A to B and keeps every n-th one, so that a
// board edge or grid line is cut into eight equal parts by nine points.
#pragma once

#include <array>
#include <cstdint>

#include "board/point.h"

namespace sixtyfour {

struct SampledLine {
  static constexpr std::uint8_t kSlots = 10;
  std::array<Point, kSlots> points{};
  std::uint8_t count = 0;  // points kept; a walk keeps no more than the slots hold
};

// Samples the line A -> B with the sampling counter starting at `counter_start` (0, or 10 to
// shift the later points one step along). The walk stops when it is within one pixel of B on
// B's row.
SampledLine SampleEdge(Point a, Point b, std::int16_t counter_start);

}  // namespace sixtyfour
