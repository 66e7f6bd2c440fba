#include "pictures/find_body.h"

#include "platform/segment_access.h"

namespace sixtyfour::pictures {

namespace {

// The two halves of "BODY" as little-endian words.
constexpr std::uint16_t kBo = 'B' | 'O' << 8;
constexpr std::uint16_t kDy = 'D' | 'Y' << 8;
constexpr std::uint16_t kChunkHeader = 8;  // the id and the 4-byte length

}  // namespace

std::optional<std::uint16_t> FindBody(Cpu& cpu, FarPtr file_buffer, std::uint16_t end) {
  // BUGFIX: the scan stops at the end of the bytes read, so that a "BODY" left in the buffer by an
  // earlier, longer file is never taken for this file's.
  SegmentAccess file(cpu, file_buffer.segment);
  for (std::uint32_t p = 0; p < kBodySearchBytes && p + 4 <= end; ++p) {
    if (file.Read16(file_buffer.offset + static_cast<int>(p)) != kBo) continue;
    if (file.Read16(file_buffer.offset + static_cast<int>(p + 2)) == kDy) return static_cast<std::uint16_t>(p + kChunkHeader);
  }
  // BUGFIX: a file without "BODY" in its first 16384 bytes is not decoded, rather than decoded from
  // wherever the scan gave up.
  return std::nullopt;
}

}  // namespace sixtyfour::pictures
