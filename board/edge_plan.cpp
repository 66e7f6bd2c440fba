/*
 * Decides strips and labels by comparing the x of corner pairs alone; a flat board gets no strips.
 */
#include "board/edge_plan.h"

namespace sixtyfour {

EdgePlan PlanEdges(const Corners& c, bool flat) {
  if (flat) {
    return EdgePlan{.left = {.strip = false, .labels = c[3].x >= c[0].x},
                    .bottom = {.strip = false, .labels = true},
                    .right = {.strip = false, .labels = c[2].x <= c[1].x}};
  }
  // With c[0].x = 100, a c[3].x of 80 keeps the left labels without a strip; 74 gives neither.
  return EdgePlan{.left = {.strip = c[3].x > c[0].x, .labels = c[3].x >= c[0].x - 25},
                  .bottom = {.strip = true, .labels = true},
                  .right = {.strip = c[2].x <= c[1].x, .labels = c[2].x <= c[1].x + 25}};
}

}  // namespace sixtyfour
