#include "menus/cut_text.h"

namespace sixtyfour {

std::uint16_t CutText(Cpu& cpu, std::uint16_t data_segment, std::uint16_t string, std::uint16_t length,
                      std::uint16_t count, std::uint16_t scratch) {
  if (count >= length) return string;
  cpu.MovsB(FarPtr{data_segment, scratch}, FarPtr{data_segment, string}, count);
  cpu.InSegment(data_segment).Write8(scratch + count, 0);
  return scratch;
}

}  // namespace sixtyfour
