// The raster both colour cards drive in their 200-line modes: 262 lines of 15.7 kHz a frame, the
// first 200 of them displayed, each displayed line blanked for the last 30% of its time.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace sixtyfour {

inline constexpr std::uint64_t kDisplayedLines = 200;

struct RasterPosition {
  std::uint64_t line = 0;         // line of the frame, 0..261
  bool horizontal_blank = false;  // in the blanking part of the line

  // What input status bit 0 reports on both cards: no pixel is being displayed.
  constexpr bool DisplayOff() const { return line >= kDisplayedLines || horizontal_blank; }
};

constexpr RasterPosition RasterAt(Nanoseconds t) {
  const std::uint64_t absolute = LineAt(t);
  const Nanoseconds begin = LineStart(absolute);
  const Nanoseconds length = LineStart(absolute + 1) - begin;
  return RasterPosition{absolute % kLinesPerFrame, (t - begin) * 10 >= length * 7};
}

}  // namespace sixtyfour
