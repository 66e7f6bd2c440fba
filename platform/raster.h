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

// The first moment after `now` at which a status register built from this raster can change in
// the bits of `mask`: bit 0 (display off) changes twice a line, bit 3 (vertical retrace) when the
// frame enters or leaves lines first..last.
constexpr Nanoseconds NextStatusChange(Nanoseconds now, std::uint8_t mask, std::uint64_t first, std::uint64_t last) {
  const std::uint64_t absolute = LineAt(now);
  if (mask & 0x01) {
    const Nanoseconds begin = LineStart(absolute);
    const Nanoseconds blank = begin + (LineStart(absolute + 1) - begin) * 7 / 10;
    return now < blank ? blank : LineStart(absolute + 1);
  }
  if (!(mask & 0x08)) return now;
  const std::uint64_t line = absolute % kLinesPerFrame;
  const std::uint64_t frame_start = absolute - line;
  if (line < first) return LineStart(frame_start + first);
  if (line <= last) return LineStart(frame_start + last + 1);
  return LineStart(frame_start + kLinesPerFrame + first);
}

}  // namespace sixtyfour
