#include "video/text_string.h"

#include "memory_map/data_segment.h"
#include "memory_map/language_format.h"

namespace sixtyfour {

std::uint16_t TextLength(SegmentAccess& driver_data, std::uint16_t string) {
  // BUGFIX: a string whose NUL is missing (a damaged language file) would be read on through the
  // whole data segment; it ends with the language block. The walk itself is not cut at the
  // drawing's limit: the next string of a menu or the bar starts after this one's own NUL.
  constexpr std::uint32_t kBlockEnd = std::uint32_t{data::kLanguageBlock} + language::kBlockBytes;
  const bool in_block = string >= data::kLanguageBlock && string < kBlockEnd;
  const std::uint32_t limit = in_block ? kBlockEnd - string : kMaxTextLength;
  std::uint16_t length = 0;
  while (length < limit && driver_data.Read8(string + length) != 0) ++length;
  return length;
}

}  // namespace sixtyfour
