// Finding the markers of the pull-down bar texts in the language block, one scan after another:
// each scan starts 128 bytes before where the previous one found its marker (the first, before
// the text area) and looks at most 2000 positions on; one that finds nothing makes the next start
// 2000 - 128 bytes after its own start.
#pragma once

#include <cstdint>

#include "memory_map/language_format.h"
#include "menus/language_block.h"

namespace sixtyfour {

class MarkerScan {
 public:
  static constexpr std::uint16_t kLookBack = 128;
  static constexpr std::uint16_t kPositions = 2000;

  MarkerScan(LanguageBlock& block, std::uint16_t text_area)
      : block_(block), start_(static_cast<std::uint16_t>(text_area - kLookBack)) {}

  // The address just after the next marker `marker`, or 0 (a null list) when the scan finds none.
  std::uint16_t Next(language::Marker marker);

 private:
  LanguageBlock& block_;
  std::uint16_t start_;
};

}  // namespace sixtyfour
