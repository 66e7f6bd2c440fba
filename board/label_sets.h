// The edge label sets: for chess and for draughts, and for each of the four orientations, one set
// of eight strings for the left, the bottom and the right edge, in the order of the edge's points.
// A square without a draughts number has the string " ". The strings lie in the board area.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/cpu.h"

namespace sixtyfour {

enum class LabelEdge : std::uint8_t { kLeft = 0, kBottom = 1, kRight = 2 };

class LabelSets {
 public:
  LabelSets(Cpu& cpu, std::uint16_t data_segment) : cpu_(cpu), data_(data_segment) {}

  // Program start: writes the label strings.
  void Load();

  // The label of segment j (0..7) of an edge, orientation 0..3.
  static std::string_view Text(bool chess, std::uint8_t orientation, LabelEdge edge, std::uint8_t j);
  // Where that label's NUL-terminated string lies in the driver data segment.
  static std::uint16_t StringOffset(bool chess, std::uint8_t orientation, LabelEdge edge, std::uint8_t j);

 private:
  Cpu& cpu_;
  std::uint16_t data_;
};

}  // namespace sixtyfour
