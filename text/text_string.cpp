#include "text/text_string.h"

namespace sixtyfour {

std::uint16_t TextLength(Cpu& cpu, FarPtr string) {
  // BUGFIX: a string whose NUL is missing (a damaged language file) would be drawn on through the
  // whole data segment; it ends after kMaxTextLength characters.
  std::uint16_t length = 0;
  while (length < kMaxTextLength && cpu.Read8(string + length) != 0) ++length;
  return length;
}

}  // namespace sixtyfour
