// The closing figures of a benchmark run, measured by wall clock in the same run: the real-time
// factor of a mostly waiting session, a page copy against memcpy of its bytes, a board build
// (service 20) against memset of the bytes it stores, and the script host's own cost per call.
// Each is the median of several rounds, given with the fastest and the slowest round.
#pragma once

#include "platform/video_card.h"

namespace sixtyfour::bench {

struct Spread {
  double median = 0, min = 0, max = 0;
};

struct Ratios {
  Spread real_time_factor;  // virtual seconds the driver spent per wall second
  Spread page_copy_per_memcpy;
  Spread board_build_per_memset;
  Spread script_host_overhead_ns;  // per call, beyond the service's own time
};

Ratios MeasureRatios(Adapter adapter);

}  // namespace sixtyfour::bench
