#include "board/edge_sampler.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace sixtyfour {

namespace {

// How many visits from here can walk along one axis without stopping: the visits at `from`,
// from + step, ... on the way to `end`, as long as each stands more than `near` away from it.
std::int32_t VisitsBefore(std::int16_t from, std::int16_t step, std::int16_t end, std::int32_t near) {
  const std::int32_t ahead = (end - from) * step;
  if (ahead < -near) return std::numeric_limits<std::int32_t>::max();
  return ahead > near ? ahead - near : 0;
}

}  // namespace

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
  const std::int32_t last_visit = dx + dy + 1;
  // Runs are taken only where no coordinate of the walk can leave 16 bits (each visit moves one pixel).
  const bool runs = std::max(std::abs(a.x), std::abs(a.y)) + last_visit <= std::numeric_limits<std::int16_t>::max();
  for (std::int32_t visits = 0; visits <= last_visit; ++visits) {
    // The visits from here that keep no point, cannot stop the walk and all move along one axis
    // (x alone while the error stays negative, y alone while it stays at 0 or more) are taken at once.
    if (runs && counter >= 20) {
      std::int32_t run = std::min((counter - 10) / 10, last_visit - visits + 1);
      if (error >= 0) {
        // Each bound divided out only where it is below the run: a multiply tells.
        if (dx > 0 && std::int64_t{run - 1} * dx > error) run = error / dx + 1;
        if (std::abs(at.x - b.x) <= 1) run = std::min(run, VisitsBefore(at.y, sy, b.y, 0));
        at.y = static_cast<std::int16_t>(at.y + run * sy);
        error -= run * dx;
      } else {
        if (dy > 0 && std::int64_t{run} * dy > -error - 1) run = (-error - 1) / dy;
        if (at.y == b.y) run = std::min(run, VisitsBefore(at.x, sx, b.x, 1));
        at.x = static_cast<std::int16_t>(at.x + run * sx);
        error += run * dy;
      }
      counter -= 10 * run;
      visits += run;
      if (visits > last_visit) break;
    }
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
