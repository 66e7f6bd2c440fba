// The square reference table: for each square index the grid point it refers to. The entry of
// square 10 r + c (r 1..9, c 1..8) refers to grid point (r - 1, c - 1), point c - 1 of row line
// r - 1; every other entry is empty. The table is constant; the points it refers to change with
// every board build.
#pragma once

#include <cstdint>
#include <optional>

#include "board/board_area.h"
#include "board/board_array.h"
#include "platform/cpu.h"
#include "platform/segment_access.h"

namespace sixtyfour {

struct GridIndex {
  std::uint8_t row_line = 0;  // 0..8
  std::uint8_t point = 0;     // 0..8
};

class SquareReferences {
 public:
  SquareReferences(Cpu& cpu, std::uint16_t data_segment) : data_(cpu, data_segment) {}

  // Program start: writes the table.
  void Load();
  // The data segment offset of the grid point that the entry of `square` refers to; nothing for
  // an empty entry or a square beyond the table.
  std::optional<std::uint16_t> GridPointOffset(std::uint16_t square);

  // The entry of `square` as the table defines it.
  static std::optional<GridIndex> Reference(std::uint16_t square);

 private:
  SegmentAccess data_;
};

}  // namespace sixtyfour
