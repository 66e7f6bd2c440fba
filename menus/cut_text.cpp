/*
 * Shortens a string by copying its start into scratch, so the original stays whole.
 */
#include "menus/cut_text.h"

#include "platform/segment_access.h"

namespace sixtyfour {

std::uint16_t CutText(Cpu& cpu, std::uint16_t data_segment, std::uint16_t string, std::uint16_t length,
                      std::uint16_t count, std::uint16_t scratch) {
  // At equality the NUL already stands at count.
  if (count >= length) return string;
  SegmentAccess data(cpu, data_segment);
  data.CopyFrom(scratch, data, string, count);
  data.Write8(scratch + count, 0);
  return scratch;
}

}  // namespace sixtyfour
