#include "video/text_string.h"

#include "memory_map/data_segment.h"
#include "memory_map/language_format.h"

namespace sixtyfour {

std::uint16_t TextLength(Cpu& cpu, FarPtr string) {
  // BUGFIX: a string whose NUL is missing (a damaged language file) would be read on through the
  // whole data segment; it ends with the language block. The walk itself is not cut at the
  // drawing's limit: the next string of a menu or the bar starts after this one's own NUL.
  constexpr std::uint32_t kBlockEnd = std::uint32_t{data::kLanguageBlock} + language::kBlockBytes;
  const bool in_block = string.offset >= data::kLanguageBlock && string.offset < kBlockEnd;
  const std::uint32_t limit = in_block ? kBlockEnd - string.offset : kMaxTextLength;
  std::uint16_t length = 0;
  while (length < limit && cpu.Read8(string + length) != 0) ++length;
  return length;
}

}  // namespace sixtyfour
