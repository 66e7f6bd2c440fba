/*
 * Keeps the pointer position inside one of three fixed rectangles, both ends included.
 */
#include "input/pointer_limits.h"

#include <algorithm>

namespace sixtyfour {

namespace {

struct Limits {
  std::int16_t min_x, max_x, min_y, max_y;
};

constexpr Limits kNormal{1, 296, 8, 183};
constexpr Limits kDraggingFlat{1, 288, 50, 199};
constexpr Limits kDragging{1, 288, 50, 191};

}  // namespace

void ClampPosition(PointerRecord& record, std::uint8_t view_kind) {
  // The view kind counts only while dragging; otherwise x = 300 becomes 296 and y = 3 becomes 8.
  const Limits& limits = !record.dragging ? kNormal : view_kind == kFlatViewKind ? kDraggingFlat : kDragging;
  record.x = std::clamp(record.x, limits.min_x, limits.max_x);
  record.y = std::clamp(record.y, limits.min_y, limits.max_y);
}

}  // namespace sixtyfour
