/*
 * Formats an address as nine characters, which with the terminator fill the ten-byte buffer.
 */
#include "platform/far_ptr.h"

#include <cstdio>

namespace sixtyfour {

std::string ToString(FarPtr p) {
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", p.segment, p.offset);
  return text;
}

}  // namespace sixtyfour
