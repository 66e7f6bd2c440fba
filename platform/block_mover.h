// The memory side of rep movs and rep stos: the bytes a run of elements moves or stores, in one go
// where that gives what the single accesses would.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/far_ptr.h"
#include "platform/memory.h"

namespace sixtyfour {

// `bytes` bytes of `pattern` (its low byte first) from `to` on, the last low byte alone when
// `bytes` is odd; short runs without a call, since the board's spans are mostly a few bytes.
inline void FillPlainBytes(std::uint8_t* to, std::uint16_t pattern, std::size_t bytes) {
  const auto low = static_cast<std::uint8_t>(pattern), high = static_cast<std::uint8_t>(pattern >> 8);
  if (low != high) {
    for (std::size_t i = 0; i < bytes; ++i) to[i] = i % 2 ? high : low;
    return;
  }
  if (bytes > 16) {
    std::memset(to, low, bytes);
    return;
  }
  const std::uint64_t eight = low * 0x0101010101010101u;
  if (bytes >= 8) {
    std::memcpy(to, &eight, 8);
    std::memcpy(to + bytes - 8, &eight, 8);
  } else if (bytes >= 4) {
    std::memcpy(to, &eight, 4);
    std::memcpy(to + bytes - 4, &eight, 4);
  } else if (bytes >= 2) {
    std::memcpy(to, &eight, 2);
    std::memcpy(to + bytes - 2, &eight, 2);
  } else if (bytes == 1) {
    to[0] = low;
  }
}

class BlockMover {
 public:
  // The staging buffer is as large as a string instruction can move, so that moving never allocates.
  explicit BlockMover(Memory& memory) : memory_(memory), block_(kLargestStringBytes) {}

  // `bytes` bytes from src to dst as forward word (width 2) or byte moves would: element by element
  // where the ranges overlap ahead or wrap inside their segments, whole otherwise.
  void Move(FarPtr dst, FarPtr src, std::uint32_t bytes, int width) {
    if (const PlainMove move = PlainMoveOf(dst, src, bytes)) {
      // PlainMoveOf found the two apart; memmove, as the compiler cannot see that.
      std::memmove(move.to, move.from, bytes);
      return;
    }
    MoveThroughMemory(dst, src, bytes, width);
  }

  // A move whose two ends are plain bytes (RAM, or display memory kept as bytes) that do not
  // overlap, inside their segments: any order of its bytes gives what the move gives.
  struct PlainMove {
    const std::uint8_t* from = nullptr;
    std::uint8_t* to = nullptr;
    explicit operator bool() const { return to != nullptr; }
  };
  // The host bytes of such a move, its destination taken as written; empty for any other move.
  PlainMove PlainMoveOf(FarPtr dst, FarPtr src, std::uint32_t bytes) {
    if (src.offset + bytes > 0x10000 || dst.offset + bytes > 0x10000) return {};
    const std::uint8_t* from = memory_.PlainRead(src.Physical(), bytes);
    if (!from) return {};
    return PlainMove{from, memory_.PlainWrite(dst.Physical(), bytes, from)};
  }
  // `bytes` bytes of the element `value` (its low byte for width 1) from dst on.
  void Fill(FarPtr dst, std::uint16_t value, std::uint32_t bytes, int width) {
    if (dst.offset + bytes <= 0x10000) {
      if (std::uint8_t* to = memory_.PlainWrite(dst.Physical(), bytes)) {
        FillPlainBytes(to, Pattern(value, width), bytes);
        return;
      }
    }
    FillThroughMemory(dst, value, bytes, width);
  }

  // The two bytes an element of `width` repeats.
  static std::uint16_t Pattern(std::uint16_t value, int width) {
    return width == 1 ? static_cast<std::uint16_t>((value & 0xFF) * 0x0101) : value;
  }

  static constexpr std::size_t kLargestStringBytes = 2 * 0xFFFF;  // rep movsw with CX = FFFFh

 private:
  void MoveThroughMemory(FarPtr dst, FarPtr src, std::uint32_t bytes, int width);
  void FillThroughMemory(FarPtr dst, std::uint16_t value, std::uint32_t bytes, int width);

  Memory& memory_;
  std::vector<std::uint8_t> block_;  // a move's bytes between reading and writing them
};

}  // namespace sixtyfour
