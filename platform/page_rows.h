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
    std::uint32_t breaks = offsets.size() < 2;
    for (std::size_t i = 0; i + 2 < offsets.size(); ++i) breaks |= std::uint32_t{offsets[i + 2]} ^ (offsets[i] + 2u * words);
    return PageRows{offsets, words, EndOf(offsets, words), breaks == 0};
  }
  // The first `rows` rows, and the rows after them: rows of two runs are still two runs.
  constexpr PageRows First(std::size_t rows) const { return Part(offsets.first(rows)); }
  constexpr PageRows After(std::size_t rows) const { return Part(offsets.subspan(rows)); }

 private:
  // The highest row's end, looked for without a branch a row.
  static constexpr std::uint32_t EndOf(std::span<const std::uint16_t> offsets, std::uint16_t words) {
    std::uint32_t highest = 0;
    for (const std::uint16_t offset : offsets) highest = std::max<std::uint32_t>(highest, offset);
    return highest + 2u * words;
  }
  constexpr PageRows Part(std::span<const std::uint16_t> part) const {
    return PageRows{part, words, EndOf(part, words), two_runs && part.size() >= 2};
  }
};

}  // namespace sixtyfour
