// The pick buffer: a segment of its own holding one byte per screen pixel (byte 320 y + x), the
// pick id of what was drawn last at that pixel. It is never shown.
#pragma once

#include <cstdint>

#include "board/pick_ids.h"
#include "platform/cpu.h"
#include "platform/far_ptr.h"
#include "video/pixel_packing.h"

namespace sixtyfour {

class PickBuffer {
 public:
  static constexpr std::uint16_t kWidth = 320;
  static constexpr std::uint16_t kBytes = 64000;

  PickBuffer(Cpu& cpu, std::uint16_t segment) : cpu_(cpu), segment_(segment) {}

  // All 64000 bytes := 0.
  void Clear();
  // The id of pixel (x, y); the offset y x 320 + x wraps inside the segment.
  std::uint8_t Read(std::int16_t x, std::int16_t y);
  // A mask of the ids under `rows` rows from row `top` on, from pixel `left` on: `bytes` bytes a row,
  // the rows one after another from `mask` on, with bit packing.PixelBits(p) of byte k set where the
  // id of pixel left + packing.PixelsPerByte() k + p is a floor's (pick_id::kFloorBit) or at most
  // `threshold`. Each byte is written after the ids of its pixels are read. `packing` has one or
  // two bits a pixel.
  void WriteMask(std::int16_t left, std::int16_t top, int rows, FarPtr mask, int bytes, PixelPacking packing,
                 std::uint8_t threshold);
  std::uint16_t Segment() const { return segment_; }
  // Where pixel (x, y)'s id lies in the segment, for writes along a drawn row.
  static std::uint16_t OffsetOf(std::int16_t x, std::int16_t y) { return static_cast<std::uint16_t>(y * kWidth + x); }
  FarPtr Address(std::int16_t x, std::int16_t y) const { return FarPtr{segment_, OffsetOf(x, y)}; }

 private:
  Cpu& cpu_;
  std::uint16_t segment_;
};

}  // namespace sixtyfour
