// Which edges of the board get a strip (the board's visible thickness) and labels, from the
// corners of the build: the far edge never; the bottom edge always; a side edge only where the
// turn shows it.
#pragma once

#include "board/point.h"

namespace sixtyfour {

struct EdgeParts {
  bool strip = false;
  bool labels = false;  // drawn when the label switch is 1 as well
  constexpr bool operator==(const EdgeParts&) const = default;
};

struct EdgePlan {
  EdgeParts left;
  EdgeParts bottom;
  EdgeParts right;
  constexpr bool operator==(const EdgePlan&) const = default;
};

EdgePlan PlanEdges(const Corners& corners, bool flat);

}  // namespace sixtyfour
