// Rows of a page that a move takes at the same offsets at both ends (rep movsw of as many words at
// each), with what the move's one-step copy asks of them worked out once, where they are made.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace sixtyfour {

struct PageRows {
  std::span<const std::uint16_t> offsets;
  std::uint16_t words = 0;
  std::uint32_t end = 0;  // past the last byte of the row at the highest offset
  bool two_runs = false;  // two rows or more, each continuing the row two before it (a CGA page's banks)

  static constexpr PageRows Of(std::span<const std::uint16_t> offsets, std::uint16_t words) {
    const std::uint32_t bytes = 2u * words;
    std::uint32_t highest = 0;
    bool continuing = offsets.size() >= 2;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      highest = std::max<std::uint32_t>(highest, offsets[i]);
      if (i + 2 < offsets.size() && offsets[i + 2] != offsets[i] + bytes) continuing = false;
    }
    return PageRows{offsets, words, highest + bytes, continuing};
  }
  // The first `rows` rows, and the rows after them.
  constexpr PageRows First(std::size_t rows) const { return Of(offsets.first(rows), words); }
  constexpr PageRows After(std::size_t rows) const { return Of(offsets.subspan(rows), words); }
};

}  // namespace sixtyfour
