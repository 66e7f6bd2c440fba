#include "platform/block_mover.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace sixtyfour {

void BlockMover::MoveThroughMemory(FarPtr dst, FarPtr src, std::uint32_t bytes, int width) {
  const std::uint32_t s = src.Physical(), d = dst.Physical();
  const bool wraps = src.offset + bytes > 0x10000 || dst.offset + bytes > 0x10000;
  // A forward move onto a range it has yet to read copies what it has just written.
  const bool overlaps_ahead = d > s && d < s + bytes;
  if (wraps || overlaps_ahead) {
    for (std::uint32_t i = 0; i < bytes; i += width) {
      if (width == 2) {
        memory_.Write16(dst + int(i), memory_.Read16(src + int(i)));
      } else {
        memory_.Write8(dst + int(i), memory_.Read8(src + int(i)));
      }
    }
    return;
  }
  if (memory_.MoveInWindow(d, s, bytes)) return;
  const std::uint8_t* from = memory_.PlainRead(s, bytes);
  const bool overlaps = d < s + bytes && s < d + bytes;
  if (!from || (overlaps && !memory_.PlainRead(d, bytes))) {
    memory_.ReadBlock(s, std::span<std::uint8_t>(block_.data(), bytes));
    from = block_.data();
  }
  // What is left to overlap lies behind the destination, where copying upwards is memmove.
  if (std::uint8_t* to = memory_.PlainWrite(d, bytes)) {
    std::memmove(to, from, bytes);
  } else {
    memory_.WriteBlock(d, std::span<const std::uint8_t>(from, bytes));
  }
}

void BlockMover::FillThroughMemory(FarPtr dst, std::uint16_t value, std::uint32_t bytes, int width) {
  FillPlainBytes(block_.data(), Pattern(value, width), bytes);
  if (dst.offset + bytes > 0x10000) {
    for (std::uint32_t i = 0; i < bytes; ++i) memory_.Write8(dst + int(i), block_[i]);
    return;
  }
  memory_.WriteBlock(dst.Physical(), std::span<const std::uint8_t>(block_.data(), bytes));
}

}  // namespace sixtyfour
