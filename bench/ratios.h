// The closing figures of a benchmark run, measured by wall clock in the same run: the real-time
// factor of a mostly waiting session, a page copy against memcpy of its bytes and a board build
// (service 20) against memset of the bytes it writes.
#pragma once

#include "platform/video_card.h"

namespace sixtyfour::bench {

struct Ratios {
  double real_time_factor = 0;  // virtual seconds per wall second
  double page_copy_per_memcpy = 0;
  double board_build_per_memset = 0;
};

Ratios MeasureRatios(Adapter adapter);

}  // namespace sixtyfour::bench
