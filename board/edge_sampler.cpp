#include "board/edge_sampler.h"

#include <algorithm>
#include <cstdlib>

namespace sixtyfour {

SampledLine SampleEdge(Point a, Point b, std::int16_t counter_start) {
  const std::int32_t dx = std::abs(a.x - b.x);
  const std::int32_t dy = std::abs(a.y - b.y);
  const std::int32_t interval = 10 * std::max(dx, dy) / 8;
  const std::int16_t sx = b.x > a.x ? 1 : -1;
  const std::int16_t sy = b.y > a.y ? 1 : -1;
  std::int32_t error = dy > 0 ? 0 : -1;
  std::int32_t counter = counter_start;
  Point at = a;
  SampledLine line;
  // A walk on a board line visits at most dx + dy + 1 pixels; the bound ends a walk that would
  // pass B without meeting its row.
  for (std::int32_t visits = 0; visits <= dx + dy + 1; ++visits) {
    counter -= 10;
    if (counter < 10) {
      if (line.count < SampledLine::kSlots) line.points[line.count++] = at;
      counter += interval;
    }
    if (std::abs(at.x - b.x) <= 1 && at.y == b.y) break;
    if (error < 0) {
      at.x = static_cast<std::int16_t>(at.x + sx);
      error += dy;
      if (error < 0) continue;
    }
    at.y = static_cast<std::int16_t>(at.y + sy);
    error -= dx;
  }
  return line;
}

}  // namespace sixtyfour
