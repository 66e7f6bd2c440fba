/*
 * Searches for a marker's byte pair and returns the address just after it, or 0, moving the start
 * of the next search either way.
 */
#include "menus/marker_scan.h"

namespace sixtyfour {

std::uint16_t MarkerScan::Next(language::Marker marker) {
  const auto k = static_cast<std::uint8_t>(marker);
  for (std::uint16_t i = 0; i < kPositions; ++i) {
    const auto at = static_cast<std::uint16_t>(start_ + i);
    if (block_.ReadByte(at) == k && block_.ReadByte(static_cast<std::uint16_t>(at + 1)) == 0) {
      // The next search begins kLookBack bytes before this match, not after it.
      start_ = static_cast<std::uint16_t>(at - kLookBack);
      return static_cast<std::uint16_t>(at + 2);
    }
  }
  start_ = static_cast<std::uint16_t>(start_ + kPositions - kLookBack);
  return 0;
}

}  // namespace sixtyfour
